#include "services/AdmixHelper.h"

AdmixHelper* AdmixHelper::Instance() {
    static AdmixHelper instance;
    return &instance;
}

AdMixObject* AdmixHelper::genAd(AdmixType, Vector3, Vector3, Transform*, int, bool) {
    return nullptr;
}

void AdmixHelper::freeAll() {}
