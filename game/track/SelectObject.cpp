/*
 * Maps a gate's name to its label, matching by prefix only.
 */
#include "game/track/SelectObject.h"

std::string SelectObject::GateLabel(const std::string& nameItem) {
    return nameItem.rfind("Wine", 0) == 0 ? std::string("Bar") : nameItem;
}
