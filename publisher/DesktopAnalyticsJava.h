#pragma once
// The desktop's "com.mirragames.common.event.AnalyticsManager": the publisher's Java analytics
// object, whose configuration reads answer from the desktop SDK's remote-config file. Its events are
// only noted (the game sends none through it).
#include "engine/android/JavaRuntime.h"

JavaClassDef DesktopAnalyticsJavaClass();
