/*
 * Builds sequences of tweens and callbacks and moves them along a shared timeline. The Sequence
 * methods fill the item list before the start, and Adopt makes the sequence the parent of each
 * added tween. SequenceGoto then plays through every loop up to the target, MoveLocal brings the
 * items to one timeline time through ChildGoto, and Rewind prepares the next loop. User callbacks
 * may kill a record, so the killed flag is tested after they run and before more work is done.
 */
#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/tween/Tween.h"
#include "engine/tween/detail/TweenCore.h"

namespace tween_detail {

namespace {

// A nested tween moved to time `t` of its own span (its delay included).
void ChildGoto(Record& c, double t) {
    if (c.killed) return;
    // Only this child is killed; the sequence goes on with its other items.
    if (!Alive(c)) {
        MarkKilled(c);
        return;
    }
    t = std::clamp(t, 0.0, ChildTotal(c));
    // With delay 0.5, duration 1 and two loops the span is 2.5, so t = 3 is clamped to 2.5 and pos
    // is 2.
    double pos = t - c.delay;
    if (pos < 0) {
        // Back inside its delay: the tween shows its start value again.
        if (c.started && c.position > 0) GotoPosition(c, 0);
        c.completed = false;
        return;
    }
    if (!c.started) {
        // The timeline has already accounted for the delay, so it is marked as spent.
        c.delayElapsed = c.delay;
        if (!Startup(c)) return;
    }
    double total = TotalDuration(c);
    bool finish = pos >= total - kSlack;
    // Snaps to the exact end when rounding leaves the position just short of it.
    if (finish) pos = total;
    int loopsBefore = CompletedLoopsAt(c, c.position);
    GotoPosition(c, pos);
    if (c.killed) return;
    // Fires once per move, even if the move passes several loops, and not when going backwards.
    if (CompletedLoopsAt(c, pos) > loopsBefore) {
        Call(c.onStepComplete);
        if (c.killed) return;
    }
    Call(c.onUpdate);
    if (c.killed) return;
    c.completed = finish;
    // Kept apart from completed, which drops back when the child moves backwards: onComplete then
    // fires once until Rewind clears this flag.
    if (finish && !c.completeFired) {
        c.completeFired = true;
        Call(c.onComplete);
    }
}

// Moves the timeline from where it was to `to` (one loop's time), forwards or backwards.
void MoveLocal(Record& s, double to) {
    const double from = s.seqLocal;
    if (to >= from) {
        for (size_t i = 0; i < s.items.size(); ++i) {
            SeqItem& item = s.items[i];
            // Items are sorted by start, so all later ones are out of reach too.
            if (item.start > to + kSlack) break;
            if (item.callback) {
                // A callback runs once until Rewind clears the flag.
                if (item.fired) continue;
                item.fired = true;
                Call(item.callback);
            } else {
                Record& c = *item.tween;
                // A child that finished before the previous position gets no further writes or
                // onUpdate calls.
                if (c.completed && from > item.start + ChildTotal(c)) continue;
                ChildGoto(c, to - item.start);
            }
            if (s.killed) return;
        }
    } else {
        // Goes from last to first, so where two children drive the same value the earlier one
        // writes last and wins. Callbacks do not run backwards.
        for (size_t i = s.items.size(); i-- > 0;) {
            SeqItem& item = s.items[i];
            if (item.callback) continue;
            Record& c = *item.tween;
            // A child that ends at or before the new time still shows its end value and needs no
            // move.
            if (!c.started || to >= item.start + ChildTotal(c)) continue;
            ChildGoto(c, to - item.start);
            if (s.killed) return;
        }
    }
    s.seqLocal = to;
}

// Timeline time of a sequence position: loop folded, yoyo mirrored, eased.
double TimelineAt(const Record& s, double position, int loop) {
    if (s.duration <= 0) return 0;
    double t = LocalAt(s, position, loop) / s.duration;
    // With duration 2, local time 0.5 in a backward loop gives t = 0.25, mirrored to 0.75:
    // timeline time 1.5 under a linear ease.
    if (Backward(s, loop)) t = 1 - t;
    return s.duration * Easing::Evaluate(s.ease, static_cast<float>(t));
}

void AddItem(Record& s, SeqItem item) {
    // Inserts after items with an equal start, so those keep the order in which they were added.
    auto at = std::upper_bound(s.items.begin(), s.items.end(), item.start,
                               [](double start, const SeqItem& i) { return start < i.start; });
    s.items.insert(at, std::move(item));
}

// Starts at the sequence itself, so Adopt refuses a sequence added to itself or to one nested in
// it.
bool IsAncestor(const Record* candidate, const Record* of) {
    for (const Record* p = of; p; p = p->parent)
        if (p == candidate) return true;
    return false;
}

// Takes `t` out of the top level into the sequence; warns and refuses when it cannot.
Record* Adopt(Record* s, const Tween& t) {
    if (!s) return nullptr;
    if (s->started) {
        Debug::LogWarning("A sequence that has started cannot take more tweens");
        return nullptr;
    }
    Record* c = Find(t.handleId());
    if (!c) return nullptr;
    if (c->parent || c->started || IsAncestor(c, s)) {
        Debug::LogWarning("A tween that has started or is already in a sequence cannot be added to one");
        return nullptr;
    }
    if (c->loops < 0) {
        Debug::LogWarning("An endless tween inside a sequence plays one loop");
        c->loops = 1;
    }
    c->parent = s;
    return c;
}

Record* FindSequence(uint64_t id) {
    Record* s = Find(id);
    return s && s->isSequence ? s : nullptr;
}

}  // namespace

// Any loop count below 1 counts as one loop.
double ChildTotal(const Record& c) {
    return c.delay + c.duration * std::max(1, c.loops);
}

void SequenceGoto(Record& s, double from, double to) {
    if (s.duration <= 0) {
        MoveLocal(s, 0);
        return;
    }
    int loop = LoopAt(s, from);
    const int last = LoopAt(s, to);
    // Each loop passed is played to its end, so a long step skips no child or callback. For
    // duration 2 under Restart, going from 1.5 to 4.5 finishes two loops before entering the
    // third.
    for (; loop < last; ++loop) {
        MoveLocal(s, Backward(s, loop) ? 0 : s.duration);
        if (s.killed) return;
        // A yoyo loop turns round where it stands, so it needs no rewind.
        if (s.loopType != LoopType::Yoyo) Rewind(s);
    }
    MoveLocal(s, TimelineAt(s, to, last));
}

void Rewind(Record& r) {
    if (r.isSequence) {
        // In reverse, so the earliest child's start value is the one left showing.
        for (size_t i = r.items.size(); i-- > 0;) {
            SeqItem& item = r.items[i];
            item.fired = false;
            if (!item.tween || !item.tween->started || item.tween->killed || !Alive(*item.tween)) continue;
            Rewind(*item.tween);
            item.tween->position = 0;
            item.tween->completed = false;
            item.tween->completeFired = false;
        }
        // Lies before any item, so the next MoveLocal counts as forward and reaches items at time
        // 0 as well.
        r.seqLocal = -1;
    } else {
        ApplyPlugin(r, 0);
    }
}

}  // namespace tween_detail

using namespace tween_detail;

Sequence& Sequence::Append(Tween t) {
    Record* s = FindSequence(m_id);
    if (Record* c = Adopt(s, t)) {
        double start = s->duration;
        AddItem(*s, SeqItem{start, c, {}, false});
        s->lastInsert = start;
        s->duration = std::max(s->duration, start + ChildTotal(*c));
    }
    return *this;
}

Sequence& Sequence::Join(Tween t) {
    Record* s = FindSequence(m_id);
    if (Record* c = Adopt(s, t)) {
        // Leaves lastInsert alone, so several joins share one start. After appending 1 s and
        // joining 2 s, the next Append starts at 2.
        double start = s->lastInsert;
        AddItem(*s, SeqItem{start, c, {}, false});
        s->duration = std::max(s->duration, start + ChildTotal(*c));
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween t) {
    Record* s = FindSequence(m_id);
    if (Record* c = Adopt(s, t)) {
        double start = atSeconds > 0 ? atSeconds : 0;
        AddItem(*s, SeqItem{start, c, {}, false});
        s->lastInsert = start;
        s->duration = std::max(s->duration, start + ChildTotal(*c));
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Record* s = FindSequence(m_id);
    // Only the end moves: the next Append starts later, while a Join still lines up with the last
    // tween.
    if (s && !s->started && seconds > 0) s->duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    Record* s = FindSequence(m_id);
    if (s && !s->started && fn) AddItem(*s, SeqItem{s->duration, nullptr, std::move(fn), false});
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    Record* s = FindSequence(m_id);
    if (s && !s->started && fn) {
        double start = atSeconds > 0 ? atSeconds : 0;
        AddItem(*s, SeqItem{start, nullptr, std::move(fn), false});
        // Extends the timeline so that a callback placed past the end is reached.
        s->duration = std::max(s->duration, start);
    }
    return *this;
}
