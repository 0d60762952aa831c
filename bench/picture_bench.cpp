// Cost of what the promotion tile and the image cache do per picture: decoding a cached 100x100
// PNG, encoding one for the cache, naming an address, and drawing one of the shipped icons.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/graphics/Texture2D.h"
#include "services/ImageLoader.h"
#include "services/PromoLocalIcons.h"

namespace {

std::string IconPng() {
    Texture2D t(100, 100);
    DrawPromoIcon("promo/stardrift_1.png", t);
    return t.EncodeToPNG();
}

void BM_DecodeIcon(benchmark::State& state) {
    const std::string png = IconPng();
    for (auto _ : state) {
        Texture2D t(1, 1);
        benchmark::DoNotOptimize(t.LoadImage(png));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * png.size()));
}
BENCHMARK(BM_DecodeIcon);

void BM_EncodeIcon(benchmark::State& state) {
    Texture2D t(100, 100);
    DrawPromoIcon("promo/cointower_2.png", t);
    for (auto _ : state) benchmark::DoNotOptimize(t.EncodeToPNG());
}
BENCHMARK(BM_EncodeIcon);

void BM_CacheName(benchmark::State& state) {
    const std::string url = "https://games.example.test/promo/icons/sky-hopper-frame-0.png";
    for (auto _ : state) benchmark::DoNotOptimize(ImageLoader::url2nameData(url, 1));
}
BENCHMARK(BM_CacheName);

void BM_DrawIcon(benchmark::State& state) {
    Texture2D t(100, 100);
    for (auto _ : state) benchmark::DoNotOptimize(DrawPromoIcon("promo/skyhopper_0.png", t));
}
BENCHMARK(BM_DrawIcon);

}  // namespace
