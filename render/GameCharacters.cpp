#include "render/Font.h"

// Every character of the game's Chinese texts, so that none of them falls back to "?" even when it
// is outside the common set. Extend it when a text with a new character is added.
std::string_view Font::GameCharacters() {
    return "–…。「」一万上不个为之乐了人亿今以们件价休会体保值偷入六关内再出初判到前功加动励化卡参取受变可合"
           "后否吧启告味命哪回土在地够大天太失好始存富小尝就屏展已币平年广底开弹当录快感戏成我户所打把报拾拿"
           "挣接插播收数断新无日时是最月有本条来析查检次比民没油法波测游滋满激点爆用由登百的益直看真眼确示神"
           "空符第紧纪线经络续缓网翁老者芭荒获行要视解触计认评试请豪败贫赚走赶起足跑路跳轻载达过返这进连酷里"
           "重金钱错闲间陆隔需领频首验！，：？"
           "×✓★←→↑↓♥€¥·";
}
