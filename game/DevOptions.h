#pragma once
// The developer options panel: two level properties; setting one stores it and rebuilds.
class DevOptions {
public:
    static int LevelNormal();
    static void SetLevelNormal(int level);
    static int LevelTroll();
    static void SetLevelTroll(int level);
};
