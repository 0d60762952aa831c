# The two everyday commands: `make play` and `make test`.
BUILD   ?= build
SAN     ?= 0
JOBS    ?= $(shell nproc)
CONFIG  ?= RelWithDebInfo

ifeq ($(SAN),1)
BUILD := build-san
endif

.PHONY: play test deps configure build bench bench-server clean

deps:
	@tools/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(CONFIG) -DNOTEDASH_SAN=$(SAN) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

play: build
	@$(BUILD)/notedash $(ARGS)

bench: build
	@tools/run-bench $(BUILD)

bench-server: build
	@bench/server-load $(BUILD)

clean:
	rm -rf build build-san
