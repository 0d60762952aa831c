#pragma once
// Pictures from web addresses, one download at a time in arrival order, each kept in the file cache
// "<data dir>/caches" so that the same address is answered from the cache afterwards. A failed
// download never calls its caller back; the next waiting request starts anyway.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "common/Singleton.h"

class Texture2D;
struct Sprite;

using onLoadImageTexture = std::function<void(std::shared_ptr<Texture2D>)>;
using onLoadImageSprite = std::function<void(std::shared_ptr<Sprite>)>;

// A request waiting for the running download to end.
struct Object4Imageloadder {
    std::string url;
    bool isTexture = false;
    int wImg = 0, hImg = 0;
    onLoadImageTexture cbTT;
    onLoadImageSprite cbSP;
    int type = 0;
};

class ImageLoader : public Singleton<ImageLoader> {
public:
    bool isloading = false;
    onLoadImageTexture cbTT;  // the running request's callbacks
    onLoadImageSprite cbSP;
    std::deque<Object4Imageloadder> listLoad;

    static void LoadImageSprite(const std::string& url, int w, int h, onLoadImageSprite cb);
    static void loadImageTexture(const std::string& url, int w, int h, onLoadImageTexture cb);

    // The cache file name of an address: Base64 of the address without its extension, "/" written as
    // "_", then the extension (".jpg" for typeData 1, ".txt" for 0, ".dat" otherwise when it has none).
    static std::string url2nameData(const std::string& url, int typeData);
    // "<data dir>/caches", and the full path of an address's cache file.
    static std::string CacheFolder();
    static std::string CachePath(const std::string& url);
    // Pivot at the lower-left corner; null for no texture.
    static std::shared_ptr<Sprite> CreateSprite(std::shared_ptr<Texture2D> texture);
    // Null when the file is missing or no longer decodes.
    static std::shared_ptr<Texture2D> loadTexttureFromCache(const std::string& name, int w, int h);
    static void saveTextturetocache(Texture2D& texture, const std::string& name);

    // file:// addresses are only followed inside this folder (the pictures the game ships itself);
    // empty: never.
    static void SetLocalPictureFolder(const std::string& folder);
    static std::string LocalPictureFolder();

    void Awake() override;

private:
    void Request(const std::string& url, bool isTexture, int w, int h, onLoadImageTexture tt,
                 onLoadImageSprite sp);
    void coDownloadImage(const std::string& url, bool isTexture, int w, int h);
    void Deliver(std::shared_ptr<Texture2D> texture, bool isTexture);
    void StartNextWaiting();
    bool m_isInstance = false;
};
