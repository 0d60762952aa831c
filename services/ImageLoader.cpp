/*
 * Loads pictures from the file cache or the web, one request at a time. The static entry points
 * pass to Request, which either queues the work or fills the callback slots and starts
 * coDownloadImage. Each ending there, whether cached, downloaded, refused or failed, clears
 * isloading and calls StartNextWaiting; an ending that skipped either step would leave the queue
 * standing.
 */
#include "services/ImageLoader.h"

#include <filesystem>

#include "engine/graphics/Texture2D.h"
#include "engine/log/Debug.h"
#include "engine/web/WebRequest.h"

namespace {

std::string& LocalFolder() {
    static std::string folder;
    return folder;
}

// True for a file:// address of a file inside the local picture folder, with no way out of it.
bool IsAllowedFileUrl(const std::string& url) {
    const std::string& folder = LocalFolder();
    if (folder.empty()) return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path file = fs::weakly_canonical(fs::path(url.substr(7)), ec);
    if (ec) return false;
    fs::path root = fs::weakly_canonical(fs::path(folder), ec);
    if (ec) return false;
    // Both paths are resolved first, so ".." steps are gone before the comparison. With root
    // /pics, /pics/a.png gives "a.png" and passes, while /pics/../x/a.png gives "../x/a.png" and
    // is refused.
    auto rel = file.lexically_relative(root);
    return !rel.empty() && *rel.begin() != ".." && rel.is_relative();
}

}  // namespace

void ImageLoader::SetLocalPictureFolder(const std::string& folder) {
    LocalFolder() = folder;
}

std::string ImageLoader::LocalPictureFolder() {
    return LocalFolder();
}

void ImageLoader::Awake() {
    m_isInstance = ClaimInstance(this);
}

void ImageLoader::LoadImageSprite(const std::string& url, int w, int h, onLoadImageSprite cb) {
    Debug::Log("mysdk: _loadimageSprite: url=" + url);
    // Without a loader the request is dropped and the callback never runs.
    if (ImageLoader* loader = Instance()) loader->Request(url, false, w, h, nullptr, std::move(cb));
}

void ImageLoader::loadImageTexture(const std::string& url, int w, int h, onLoadImageTexture cb) {
    Debug::Log("mysdk: _loadimageTexture: url=" + url);
    if (ImageLoader* loader = Instance()) loader->Request(url, true, w, h, std::move(cb), nullptr);
}

void ImageLoader::Request(const std::string& url, bool isTexture, int w, int h, onLoadImageTexture tt,
                          onLoadImageSprite sp) {
    // A waiting request keeps its callbacks in its own entry, because the two slots belong to the
    // running one.
    if (isloading) {
        Debug::Log("mysdk: ImageLoader: pending");
        listLoad.push_back(Object4Imageloadder{url, isTexture, w, h, std::move(tt), std::move(sp), 0});
        return;
    }
    cbTT = std::move(tt);
    cbSP = std::move(sp);
    // Must be set before the call: a cache hit finishes inside coDownloadImage and clears the flag
    // there.
    isloading = true;
    coDownloadImage(url, isTexture, w, h);
}

void ImageLoader::Deliver(std::shared_ptr<Texture2D> texture, bool isTexture) {
    // The slots may be refilled by what the callback starts: take them first.
    onLoadImageTexture tt = std::move(cbTT);
    onLoadImageSprite sp = std::move(cbSP);
    // A moved-from std::function has an unspecified value, so the slots are emptied explicitly.
    cbTT = nullptr;
    cbSP = nullptr;
    if (isTexture) {
        if (tt) tt(texture);
    } else if (sp) {
        sp(CreateSprite(texture));
    }
}

void ImageLoader::StartNextWaiting() {
    if (listLoad.empty()) return;
    // Taken out of the queue before it starts, since starting it can change the queue.
    Object4Imageloadder next = std::move(listLoad.front());
    listLoad.pop_front();
    if (next.isTexture)
        loadImageTexture(next.url, next.wImg, next.hImg, std::move(next.cbTT));
    else
        LoadImageSprite(next.url, next.wImg, next.hImg, std::move(next.cbSP));
}

void ImageLoader::coDownloadImage(const std::string& url, bool isTexture, int w, int h) {
    Debug::Log("mysdk: coDownloadImage: imageUrl=" + url);
    // The same name serves the lookup and the later save, which is what lets a repeated address
    // hit the cache.
    const std::string name = url2nameData(url, 1);
    if (std::shared_ptr<Texture2D> cached = loadTexttureFromCache(name, w, h)) {
        // Cleared before delivery, so a request made by the callback can start at once.
        isloading = false;
        Deliver(std::move(cached), isTexture);
        StartNextWaiting();
        return;
    }
    WebRequestOptions opts;
    opts.maxBodyBytes = Texture2D::kMaxEncodedBytes;
    if (url.rfind("file://", 0) == 0) {
        if (!IsAllowedFileUrl(url)) {
            isloading = false;
            cbTT = nullptr;
            cbSP = nullptr;
            Debug::Log("mysdk: imageLoader: imageUrl err=a local file outside the picture folder");
            StartNextWaiting();
            return;
        }
        opts.allowFileUrl = true;
    }
    Handle<ImageLoader> self(this);
    // The lambda copies the address and name because the references may end with this call; a
    // queued request's text lives only in StartNextWaiting. The handle lets a late response notice
    // that the loader is gone.
    WebRequest::Get(
        url,
        [self, url, name, isTexture, w, h](const WebResponse& r) {
            ImageLoader* loader = self.get();
            if (!loader) return;
            loader->isloading = false;
            std::shared_ptr<Texture2D> texture;
            std::string why;
            if (!r.error.empty()) {
                Debug::Log("mysdk: imageLoader: imageUrl err=" + r.error);
            } else {
                texture = std::make_shared<Texture2D>(w, h);
                if (!texture->LoadImage(r.body, &why)) texture.reset();
                if (texture) {
                    Debug::Log("mysdk: imageLoader: Success");
                    // The caller is served before the disk write. The pointer is passed as a copy
                    // because saving still needs the texture, and saving also changes the filter
                    // and wrap modes of that shared texture.
                    loader->Deliver(texture, isTexture);
                    saveTextturetocache(*texture, name);
                } else {
                    Debug::Log("mysdk: imageLoader: err");
                    Debug::LogWarning(fmt::format("mysdk: ImageLoader: {} refused: {}", url, why));
                }
            }
            // Reached on a web error or a failed decode: the callbacks are released without being
            // called.
            if (!texture) {
                loader->cbTT = nullptr;
                loader->cbSP = nullptr;
            }
            loader->StartNextWaiting();
        },
        opts);
}
