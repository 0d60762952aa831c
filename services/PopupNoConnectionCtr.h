#pragma once
// The popup shown when a run needs the network and there is none.
#include <string>

#include "engine/core/Component.h"

class GameObject;
class Text;

class PopupNoConnectionCtr : public Component {
public:
    static constexpr const char* kDefaultTitle = "出错了!";
    static constexpr const char* kDefaultMessage =
        "新关卡无法加载成功，请检查网络是否成功连接后再次尝试进入关卡。";

    Text* txtTitle = nullptr;
    Text* txtMsg = nullptr;

    // Texts shorter than 6 characters are replaced by the defaults.
    void show(const std::string& ti, const std::string& msg);
    void close();
};

// The popup's template: a full-screen shade, a panel with the title and message, a close button.
GameObject* BuildNoConnectionPopup();
