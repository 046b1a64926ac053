# The project's entry points. Every target installs missing Debian packages first.
JOBS ?= $(shell nproc)
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench test-asan test-tsan clean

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

test-asan:
	@$(MAKE) --no-print-directory test BUILD=build-asan CMAKE_FLAGS="-DTESSALY_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

test-tsan:
	@$(MAKE) --no-print-directory test BUILD=build-tsan CMAKE_FLAGS="-DTESSALY_TSAN=ON -DCMAKE_BUILD_TYPE=Debug"

clean:
	@rm -rf build build-asan build-tsan build-bench
