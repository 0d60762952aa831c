#pragma once
// What the service layer asks of the splash popup it creates from "Popup/PopupSplashLoading": the
// game supplies the popup (its template and its controller) and the service layer only starts it.
// When the splash ends, the popup calls SDKManager::onSplashFinishLoding.
class SplashPopup {
public:
    virtual void showLoading(float time, bool isWaitCondition, float minwait) = 0;

protected:
    ~SplashPopup() = default;
};
