/*
 * Plays coin effects by copying small interface templates and moving the copies with tweens.
 * PlayFx3 and PlayFxDiamond ask Burst for a fresh box of coins with a limited lifetime, while
 * PlayFx and PlayFx2 animate the effect's own children after ResetOwnCoins. All four end in
 * FlyHome, which waits, moves a coin to the target and pulses it. The delayed steps hold Handles
 * instead of raw pointers, because the effect or a coin can be destroyed while they wait.
 */
#include "ui/results/MoneyFx.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/log/Debug.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenFactories.h"
#include "ui/menu/UIController.h"
#include "ui/settings/AudioManager.h"

namespace {

MoneyFx* g_instance = nullptr;

// The engine has no general object copy; the effect's templates are plain interface objects, so a
// copy of their layout, pictures and labels is all it needs.
GameObject* CopyUi(const GameObject* src, Transform* parent) {
    GameObject* dst = nullptr;
    if (auto* srt = src->GetComponent<RectTransform>()) {
        RectTransform* rt = RectTransform::CreateObject(src->name, parent);
        rt->SetAnchors(srt->anchorMin(), srt->anchorMax());
        rt->SetPivot(srt->pivot());
        rt->SetSizeDelta(srt->sizeDelta());
        rt->SetAnchoredPosition(srt->anchoredPosition());
        dst = rt->gameObject;
    } else {
        dst = GameObject::Create(src->name, parent);
        dst->transform()->SetLocalPosition(src->transform()->localPosition());
    }
    dst->layer = src->layer;
    dst->tag = src->tag;
    dst->transform()->SetLocalRotation(src->transform()->localRotation());
    dst->transform()->SetLocalScale(src->transform()->localScale());
    if (auto* s = src->GetComponent<Image>()) {
        auto* d = dst->AddComponent<Image>();
        d->sprite = s->sprite;
        d->shape = s->shape;
        d->color = s->color;
        d->raycastTarget = s->raycastTarget;
        d->type = s->type;
        d->fillMethod = s->fillMethod;
        d->fillOrigin = s->fillOrigin;
        d->fillClockwise = s->fillClockwise;
        d->preserveAspect = s->preserveAspect;
        d->SetFillAmount(s->fillAmount());
    }
    if (auto* s = src->GetComponent<Text>()) {
        auto* d = dst->AddComponent<Text>();
        d->text = s->text;
        d->fontSize = s->fontSize;
        d->color = s->color;
        d->alignment = s->alignment;
        d->raycastTarget = s->raycastTarget;
        d->outline = s->outline;
        d->outlineColor = s->outlineColor;
    }
    // Nested objects keep their own active state. The top copy's state is left to the caller,
    // which is why Burst activates what it gets back.
    for (Transform* c : src->transform()->children())
        CopyUi(c->gameObject, dst->transform())->SetActive(c->gameObject->activeSelf());
    return dst;
}

// Starts from scale 1 so that a pulse cut short leaves no odd size, then swells to 1.5 and returns
// within 0.25 s. SetTarget ties the sequence to the coin, so the DOKill in ResetOwnCoins ends it
// too.
void Pulse(Transform* coin) {
    coin->SetLocalScale(Vector3::one());
    DOTween::Sequence().Append(DOScale(coin, 1.5f, 0.15f)).Append(DOScale(coin, 1.0f, 0.1f)).SetTarget(coin);
}

}  // namespace

MoneyFx* MoneyFx::Instance() {
    return g_instance;
}

void MoneyFx::Awake() {
    g_instance = this;
    if (transform->childCount() > 0) firstPos = transform->GetChild(0)->localPosition();
}

void MoneyFx::OnDestroy() {
    // A newer effect may already have taken the slot in its Awake, and the old one must not clear
    // it.
    if (g_instance == this) g_instance = nullptr;
}

GameObject* MoneyFx::Burst(Vector3 position, int coins, float lifetime) {
    if (transform->childCount() < 2) {
        Debug::LogError("MoneyFx: the coin and container templates are missing");
        return nullptr;
    }
    // Drawn over the panels that came after the effect in the canvas.
    transform->SetAsLastSibling();
    // The copy goes in behind the two templates, so children 0 and 1 are still the templates on
    // the next call.
    GameObject* box = CopyUi(transform->GetChild(1)->gameObject, transform);
    box->SetActive(true);
    Destroy(box, lifetime);
    const GameObject* coinTemplate = transform->GetChild(0)->gameObject;
    for (int i = 0; i < coins; ++i) {
        GameObject* coin = CopyUi(coinTemplate, box->transform());
        // Set in world space once the coin is under the box, so the box's own placement does not
        // shift the burst point.
        coin->transform()->SetPosition(position);
        coin->SetActive(true);
    }
    return box;
}

// Without an endPos the coin's own position is the target: the move goes nowhere but still
// completes, so the pulse and any banking still happen.
Vector3 MoneyFx::Target(Transform* coin) const {
    return endPos ? endPos->position() : coin->position();
}

// Each axis is drawn separately, so the offsets fill a square: with maxDistance 0.35 a coin moves
// up to 0.35 * 400 = 140 units along x and along y.
Vector3 MoneyFx::Scatter() const {
    return Vector3{Random::Range(-maxDistance, maxDistance), Random::Range(-maxDistance, maxDistance), 0} *
           kScatterUnit;
}

void MoneyFx::FlyHome(Transform* coin, float duration, float delay, bool bank) {
    Handle<MoneyFx> self(this);
    Handle<Transform> target(coin);
    // The counter's position is read when the flight starts: the layout may have changed since.
    DOVirtual::DelayedCall(
        delay,
        [self, target, duration, bank] {
            MoneyFx* fx = self.get();
            Transform* c = target.get();
            if (!fx || !c) return;
            DOMove(c, fx->Target(c), duration).SetEase(fx->easeMove).OnComplete([target, bank] {
                if (Transform* t = target.get()) Pulse(t);
                // A flight that completes banks its money even if the coin is gone by now. If the
                // coin or the effect vanished before the flight started, nothing is banked.
                if (!bank) return;
                if (UIController* ui = UIController::Instance()) ui->UpdateMoneyTotal(kDiamondMoney, true);
            });
        },
        false);
}

// With the default times the last of the seven coins waits 0.6 s, scatters for 0.175 s, rests 1 s
// and flies 0.55 s. It is home after about 2.3 s, well inside kLifetime; longer times need a
// longer lifetime.
void MoneyFx::PlayFx3(Vector3 position) {
    ++playCount;
    GameObject* box = Burst(position, kCoinCount, kLifetime);
    if (!box) return;
    Handle<MoneyFx> self(this);
    const std::vector<Transform*>& coins = box->transform()->children();
    for (size_t i = 0; i < coins.size(); ++i) {
        Transform* coin = coins[i];
        Handle<Transform> h(coin);
        DOLocalMove(coin, coin->localPosition() + Scatter(), moveTime / 2)
            .SetEase(easeMove)
            .SetDelay(0.1f * static_cast<float>(i))
            .OnComplete([self, h] {
                MoneyFx* fx = self.get();
                if (fx && h.get()) fx->FlyHome(h.get(), fx->moveTime + 0.2f, fx->moveUpDelayTime, false);
            });
    }
    // The first coin sets off for the counter at 0.175 + 1.0 = 1.175 s, so this delay makes the
    // sound start with it.
    DOVirtual::DelayedCall(kSoundDelay, [] { AudioManager::Instance()->PlayOneShot("CoinsAdd", 1); });
}

void MoneyFx::ResetOwnCoins(Vector3 position) {
    transform->SetPosition(position);
    for (Transform* c : transform->children()) {
        // Tweens left from an earlier play would go on pulling the coin away from the position set
        // next.
        DOKill(c);
        c->SetLocalPosition(firstPos);
        c->SetLocalScale(Vector3::one());
    }
}

void MoneyFx::PlayFx(Vector3 position) {
    ++playCount;
    ResetOwnCoins(position);
    const std::vector<Transform*>& coins = transform->children();
    for (size_t i = 0; i < coins.size(); ++i)
        FlyHome(coins[i], moveTime, 0.09f * static_cast<float>(i), false);
}

void MoneyFx::PlayFx2(Vector3 position) {
    ++playCount;
    ResetOwnCoins(position);
    Handle<MoneyFx> self(this);
    const std::vector<Transform*>& coins = transform->children();
    for (size_t i = 0; i < coins.size(); ++i) {
        Transform* coin = coins[i];
        Handle<Transform> h(coin);
        DOLocalMove(coin, coin->localPosition() + Scatter(), moveTime / 2)
            .SetEase(easeMove)
            .SetDelay(0.05f * static_cast<float>(i))
            .OnComplete([self, h] {
                MoneyFx* fx = self.get();
                if (fx && h.get()) fx->FlyHome(h.get(), fx->moveTime, fx->moveUpDelayTime, false);
            });
    }
}

void MoneyFx::PlayFxDiamond(Vector3 position) {
    ++playCount;
    GameObject* box = Burst(position, 1, kDiamondLifetime);
    if (!box) return;
    // The coin is child 0 only because the container template has no children of its own. The
    // flight and pulse take 0.55 + 0.25 = 0.8 s, which fits in kDiamondLifetime.
    FlyHome(box->transform()->GetChild(0), moveTime + 0.2f, 0, true);
}
