# The project's entry points. Every target installs missing Debian packages first.
JOBS ?= $(shell nproc)
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench fuzz test-asan test-tsan clean

all: build

deps:
	@scripts/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@ninja -C $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/Classes/tessaly-player $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSALY_BENCH=ON >/dev/null
	@ninja -C build-bench -j $(JOBS) tessaly_core_bench
	@build-bench/bench/core/tessaly_core_bench
	@ninja -C build-bench -j $(JOBS) tessaly_files_bench
	@build-bench/bench/files/tessaly_files_bench

# New inputs go to build-fuzz/corpus; the committed seeds in fuzz/corpus stay as they are.
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALY_FUZZ=ON >/dev/null
	@ninja -C build-fuzz -j $(JOBS) lzma_decompressor_fuzz
	@mkdir -p build-fuzz/corpus/lzma
	@build-fuzz/fuzz/lzma_decompressor_fuzz -max_total_time=60 build-fuzz/corpus/lzma fuzz/corpus/lzma

test-asan:
	@$(MAKE) --no-print-directory test BUILD=build-asan CMAKE_FLAGS="-DTESSALY_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

test-tsan:
	@$(MAKE) --no-print-directory test BUILD=build-tsan CMAKE_FLAGS="-DTESSALY_TSAN=ON -DCMAKE_BUILD_TYPE=Debug"

clean:
	@rm -rf build build-asan build-tsan build-bench build-fuzz
