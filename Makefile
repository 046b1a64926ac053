# The project's entry points. Every target installs missing Debian packages first.
JOBS ?= $(shell nproc)
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: all deps configure build run picture test test-shuffle digest bench fuzz test-asan test-tsan format clean

all: build

deps:
	@scripts/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@ninja -C $(BUILD) -j $(JOBS)

# Builds only the player and the sample game (with the content tool that writes it), then plays the game
# from its title screen through the first battle to its results screen, from the taps of the committed
# replay on the fixed clock at 30 frames a second, and keeps the last frame. ARGS replaces the options.
REPLAY = content/replays/first-battle.txt
ARGS ?= --input $(REPLAY) --fixed-dt 0.0333333 --frames 2735 --screenshot $(BUILD)/last-frame.png
run: configure
	@ninja -C $(BUILD) -j $(JOBS) tessaly-player tessaly-content tessaly_game_bundle
	@$(BUILD)/Classes/tessaly-player --bundle $(BUILD)/game $(ARGS)

# The README's pictures: the sample's last of 90 frames, the game's title screen at its 45th and the first
# battle at its 1899th frame of the committed replay (the scout's turn in the second stage, its move cells and
# the raiders' target rings shown, End Turn beside the board), and the duel's replay in a combo, on the fixed
# clock at 30 frames a second, so the same pictures on every machine with the same Mesa. Both game pictures
# are a first launch's: their data folders are a fresh temporary folder, so no save shows Continue. The
# battle's run saves the game as it quits, after its line of frames, which is the one shown.
# The map of screens (docs/screens.svg) is drawn from the table of the walk over every screen of the game,
# which the walk's test writes beside the build; the target fails as that test does, after drawing.
FIRST_LAUNCH = XDG_CONFIG_HOME=$$state/config XDG_DATA_HOME=$$state/data XDG_CACHE_HOME=$$state/cache \
	XDG_STATE_HOME=$$state/state $(BUILD)/Classes/tessaly-player --bundle $(BUILD)/game --fixed-dt 0.0333333
# The results and the menu are the menu replay's screenshots of them; the duel is the duel replay's.
MENU_FRAMES = 3285
# The board map is the campaign replay's picture of the Narrow Pass, played on after the menu's replay.
PASS_FRAMES = 600
DUEL_FRAMES = 4016
picture: configure
	@ninja -C $(BUILD) -j $(JOBS) tessaly-player tessaly-content tessaly_bundle tessaly_game_bundle
	@$(BUILD)/Classes/tessaly-player --frames 90 --fixed-dt 0.0333333 --screenshot docs/sample-frame.png | tail -n 1
	@state=$$(mktemp -d) && $(FIRST_LAUNCH) --frames 45 --screenshot docs/title-frame.png | tail -n 1; \
	  status=$$?; rm -rf $$state; exit $$status
	@state=$$(mktemp -d) && $(FIRST_LAUNCH) --input $(REPLAY) --frames 1899 --screenshot docs/battle-frame.png | \
	  grep -- '^-> '; status=$$?; rm -rf $$state; exit $$status
	@state=$$(mktemp -d) && $(FIRST_LAUNCH) --input content/replays/menu-shop.txt --frames $(MENU_FRAMES) \
	  --screenshot-dir $$state/shots >/dev/null; status=$$?; cp $$state/shots/results.png docs/results-frame.png && \
	  cp $$state/shots/menu.png docs/menu-frame.png; copied=$$?; rm -rf $$state; [ $$status = 0 ] && exit $$copied
	@state=$$(mktemp -d) && $(FIRST_LAUNCH) --input content/replays/menu-shop.txt --frames $(MENU_FRAMES) >/dev/null && \
	  $(FIRST_LAUNCH) --input content/replays/campaign-battles.txt --frames $(PASS_FRAMES) \
	  --screenshot-dir $$state/shots >/dev/null; status=$$?; cp $$state/shots/pass-battle.png docs/map-frame.png; \
	  copied=$$?; rm -rf $$state; [ $$status = 0 ] && exit $$copied
	@state=$$(mktemp -d) && $(FIRST_LAUNCH) --input content/replays/duel.txt --frames $(DUEL_FRAMES) \
	  --screenshot-dir $$state/shots >/dev/null; status=$$?; cp $$state/shots/duel.png docs/duel-frame.png; \
	  copied=$$?; rm -rf $$state; [ $$status = 0 ] && exit $$copied
	@ninja -C $(BUILD) -j $(JOBS) tessaly_game_walk_tests
	@(cd $(BUILD) && ctest -R '^tessaly_game_walk_joined$$' -j $(JOBS) >/dev/null); status=$$?; \
	  scripts/screens-svg.py $(BUILD)/screens.tsv docs/screens.svg && exit $$status

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite with every test binary's tests in a shuffled order, twice over (GoogleTest reads its
# shuffle, repeat and seed flags from the environment), so that a test leaning on what another left
# behind fails. One seed for every binary, printed first and again on failure; SEED=N repeats that order.
test-shuffle: build
	@seed=$(or $(SEED),$$(shuf -i 1-99999 -n 1)); echo "Shuffled with seed $$seed"; \
	  cd $(BUILD) && GTEST_SHUFFLE=1 GTEST_REPEAT=2 GTEST_RANDOM_SEED=$$seed ctest --output-on-failure -j $(JOBS) || \
	  { echo "Failed with seed $$seed: make test-shuffle SEED=$$seed runs that order again"; exit 1; }

# Writes the outcome digests that make test compares the committed replays' runs with (the battle's record of
# actions, hits, heals and effects, then units, goals, the save file and the named screenshots:
# Classes/Tessaly/tests/fixtures/<replay>-digest.txt for each replay the digest test lists) from runs of
# today's replays.
digest: configure
	@ninja -C $(BUILD) -j $(JOBS) tessaly_shell_tests
	@TESSALY_WRITE_DIGEST=1 $(BUILD)/Classes/tessaly_shell_tests --gtest_filter='*/PlayerOutcomeDigest.*' | \
	  grep -E '^wrote |^\[  (PASSED|SKIPPED|FAILED) '

# One benchmark binary per folder under bench/, each comparing the engine with a reference in one run;
# the run ends with the table of bench/pairs.tsv over this run's results alone. Every benchmark runs five
# times; the table shows each row's median and fastest run and judges its goal on the medians, so that a
# row met only in a quiet moment of the machine does not read met. BENCH_ARGS goes to every binary in place
# of that.
BENCH_MODULES = $(notdir $(patsubst %/,%,$(dir $(wildcard bench/*/CMakeLists.txt))))
BENCH_RESULTS = build-bench/results
BENCH_ARGS ?= --benchmark_repetitions=5
bench: deps
	@cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSALY_BENCH=ON >/dev/null
	@ninja -C build-bench -j $(JOBS) $(foreach module,$(BENCH_MODULES),tessaly_$(module)_bench)
	@rm -rf $(BENCH_RESULTS) && mkdir -p $(BENCH_RESULTS)
	@for module in $(BENCH_MODULES); do \
		build-bench/bench/$$module/tessaly_$${module}_bench --benchmark_out=$(BENCH_RESULTS)/$$module.json \
			--benchmark_out_format=json $(BENCH_ARGS) || exit 1; \
	done
	@scripts/bench-table.py $(BENCH_RESULTS)/*.json

# Each target runs FUZZ_SECONDS within 512 MB; an input that runs longer than 10 seconds is a hang and a
# finding. New inputs go to build-fuzz/corpus, the committed seeds in fuzz/corpus stay, and a finding is
# written to build-fuzz/findings/<target>/. A finding stops only its own target: every target runs, and
# the ones that found something are listed at the end. make test replays fuzz/corpus.
FUZZ_TARGETS = $(patsubst fuzz/%_fuzz.cpp,%,$(wildcard fuzz/*_fuzz.cpp))
FUZZ_SECONDS ?= 60
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALY_FUZZ=ON >/dev/null
	@ninja -C build-fuzz -j $(JOBS) $(addsuffix _fuzz,$(FUZZ_TARGETS))
	@found=""; for target in $(FUZZ_TARGETS); do \
		mkdir -p build-fuzz/corpus/$$target build-fuzz/findings/$$target; \
		build-fuzz/fuzz/$${target}_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=512 \
			-print_final_stats=1 -artifact_prefix=build-fuzz/findings/$$target/ \
			build-fuzz/corpus/$$target fuzz/corpus/$$target || found="$$found $$target"; \
	done; \
	if [ -n "$$found" ]; then \
		echo "Findings:"; \
		for target in $$found; do echo "  $$target: $$(ls build-fuzz/findings/$$target | tr '\n' ' ')"; done; \
		exit 1; \
	fi

test-asan:
	@$(MAKE) --no-print-directory test BUILD=build-asan CMAKE_FLAGS="-DTESSALY_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

test-tsan:
	@$(MAKE) --no-print-directory test BUILD=build-tsan CMAKE_FLAGS="-DTESSALY_TSAN=ON -DCMAKE_BUILD_TYPE=Debug"

# Puts every C++ file in the form .clang-format describes; make test checks it.
format: deps
	@scripts/format.sh

clean:
	@rm -rf build build-asan build-tsan build-bench build-fuzz
