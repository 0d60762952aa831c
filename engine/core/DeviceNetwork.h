#pragma once
// What the device says about the network. The desktop answers reachable unless the game runs offline.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class DeviceNetwork {
public:
    static NetworkReachability internetReachability();
    static void SetOffline(bool offline);
    static bool offline();
};
