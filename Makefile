# The two everyday commands: `make play` and `make test`.
BUILD   ?= build
SAN     ?= 0
JOBS    ?= $(shell nproc)
CONFIG  ?= RelWithDebInfo
# The fuzz targets (clang, libFuzzer, address and undefined-behaviour sanitizers) and the whole
# suite under ThreadSanitizer each have a build folder of their own.
FUZZ_BUILD   ?= build-fuzz
TSAN_BUILD   ?= build-tsan
FUZZ_SECONDS ?= 60

ifeq ($(SAN),1)
BUILD := build-san
endif

.PHONY: play test deps configure build bench bench-server clean fuzz fuzz-build tsan tsan-build

deps:
	@tools/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(CONFIG) -DNOTEDASH_SAN=$(SAN) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

fuzz-build: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(CONFIG) -DNOTEDASH_FUZZ=ON \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

tsan-build: deps
	@cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(CONFIG) -DNOTEDASH_TSAN=ON >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS)

# Every test: the suite, each fuzz target over its corpus and for a few seconds, and the suite
# again under ThreadSanitizer.
test: build fuzz-build tsan-build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@ctest --test-dir $(FUZZ_BUILD) --output-on-failure -j $(JOBS)
	@ctest --test-dir $(TSAN_BUILD) --output-on-failure -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS, JOBS at a time; findings stay in $(FUZZ_BUILD)/fuzz-corpus.
fuzz: fuzz-build
	@JOBS=$(JOBS) tools/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

tsan: tsan-build
	@ctest --test-dir $(TSAN_BUILD) --output-on-failure -j $(JOBS)

play: build
	@$(BUILD)/notedash $(ARGS)

bench: build
	@tools/run-bench $(BUILD)

bench-server: build
	@bench/server-load $(BUILD)

clean:
	rm -rf build build-san $(FUZZ_BUILD) $(TSAN_BUILD)
