#pragma once
#include <string>
// A gate: a 3D label and a category set on the template.
// Template must set: text (TextMesh), nameObject.
#include "engine/core/Component.h"

class TextMesh;

enum class NameObject : int {
    Book = 0,
    Makeup,
    Ring,
    University,
    Work,
    Bill,
    Casino,
    Cigarette,
    Game,
    Party,
    Playstation,
    Shopping,
    Television,
    Wine,
    Virus,
    Vaccine,
    Exercise,
    BitCoin,
    Saving,
    PoorGirl,
    PoorMan,
    RichGirl,
    RichMan,  // 22
};

class SelectObject : public Component {
public:
    TextMesh* text = nullptr;
    NameObject nameObject = NameObject::Book;

    // "Bar" for any label starting with "Wine", else the label itself.
    static std::string GateLabel(const std::string& nameItem);
};
