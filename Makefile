# Entry points for a new user: `make run` plays the module, `make test` runs every test.
BUILD ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
RUN_SHOTS ?= $(BUILD)/shots
# Headless, the cap of a run in virtual ms (ten virtual minutes).
RUN_FOR ?= 600000
SOAK_HANDS ?= 20
SOAK_SEED ?= 1
FRAMES_FLAGS ?=
# What `make run` and `make soak` run: the module, its resources, the runner, the server.
RUN_TARGETS = tarvelo tarvelo_resources tarvelo-run tarvelo-server

.PHONY: all deps build run run-build test test-plain test-asan bench bench-frames fuzz soak clean

all: build

deps:
	@./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DTARVELO_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# Only what the run needs, not the tests.
run-build: deps
	cmake -S . -B $(BUILD) -DTARVELO_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target $(RUN_TARGETS)

run:
	@$(MAKE) --no-print-directory run-build > /dev/null || $(MAKE) --no-print-directory run-build
	@# With a display a window, played by keys. Headless, automatic play on the virtual clock
	@# until the module is back in a new lobby (at most RUN_FOR virtual ms), screenshots on
	@# screen changes and every 5 virtual seconds in RUN_SHOTS with the traffic log beside them.
	@rm -rf $(RUN_SHOTS)
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then mode=""; \
	else mode="--headless --ai --fast --cycles 1 --for $(RUN_FOR) --shot-every 5000"; fi; \
	$(BUILD)/tools/run/tarvelo-run --shots $(RUN_SHOTS) $$mode; rc=$$?; \
	if [ $$rc -eq 3 ]; then echo "libtarvelo.so exports no CreateTOVApp yet: there is nothing to run."; exit 0; fi; \
	exit $$rc

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTARVELO_SANITIZE=ON -DTARVELO_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

test: test-plain test-asan

# Automatic play for SOAK_HANDS hands (seed SOAK_SEED) against the embedded server, in the
# ASan and UBSan build with leak checks; the report at the end.
soak: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTARVELO_SANITIZE=ON -DTARVELO_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target $(RUN_TARGETS)
	python3 -B tests/scenarios/soak.py $(ASAN_BUILD)/tools/run/tarvelo-run --module $(ASAN_BUILD)/src/libtarvelo.so \
	  --res-dir $(ASAN_BUILD)/res --hands $(SOAK_HANDS) --seed $(SOAK_SEED)

bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@# Every benchmark runs even when one fails; the failures are named at the end.
	@failed=""; for b in $(BENCH_BUILD)/bench/bench_*; do [ -x "$$b" ] || continue; "$$b" || failed="$$failed $${b##*/}"; done; \
	if [ -n "$$failed" ]; then echo "== failed:$$failed"; exit 1; fi

# Every frame of the automatic road counted exactly under callgrind (one profile part
# a frame), against the budget; then the busiest frame's costliest functions.
bench-frames: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target bench_frames
	@command -v valgrind > /dev/null || { echo "bench-frames needs valgrind (Debian package valgrind)"; exit 1; }
	@# Every frame counted exactly, one callgrind part each; then the busiest one's profile.
	@python3 bench/frames_exact.py $(BENCH_BUILD)/bench/bench_frames $(BENCH_BUILD)/frames $(FRAMES_FLAGS) \
	  > $(BENCH_BUILD)/frames.txt; status=$$?; cat $(BENCH_BUILD)/frames.txt; \
	tick=$$(sed -n 's/.*the busiest tick \([0-9]*\) .*/\1/p' $(BENCH_BUILD)/frames.txt); \
	[ -n "$$tick" ] || exit 1; \
	out=$(BENCH_BUILD)/frames.callgrind; rm -f $$out; \
	valgrind --tool=callgrind --toggle-collect=frameBenchCollected --callgrind-out-file=$$out -q \
	  $(BENCH_BUILD)/bench/bench_frames --frames_collect=$$tick $(FRAMES_FLAGS) > /dev/null || exit 1; \
	echo "the costliest functions of tick $$tick (profile in $$out):"; \
	callgrind_annotate $$out 2>/dev/null | sed -n '/file:function/,$$p' | sed -n '3,12p' | cut -c1-160; \
	exit $$status

fuzz: deps
	@# Each fuzzer runs FUZZ_SECONDS on its seed corpus; new inputs go to $(FUZZ_BUILD)/corpus.
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVELO_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@# Every fuzzer runs even when one fails; the failures and their inputs are listed at the end.
	@rm -rf $(FUZZ_BUILD)/crashes; failed=""; for f in $(FUZZ_BUILD)/fuzz/fuzz_*; do \
	  name=$${f##*/fuzz_}; mkdir -p $(FUZZ_BUILD)/corpus/$$name $(FUZZ_BUILD)/crashes/$$name; \
	  echo "== $$name"; \
	  "$$f" -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/crashes/$$name/ \
	    $(FUZZ_BUILD)/corpus/$$name fuzz/corpus/$$name || failed="$$failed $$name"; \
	done; \
	if [ -n "$$failed" ]; then \
	  echo "== failed:$$failed"; \
	  for name in $$failed; do \
	    inputs=$$(ls -d $(FUZZ_BUILD)/crashes/$$name/* 2>/dev/null | tr '\n' ' '); \
	    echo "   $$name: $${inputs:-no input saved}"; \
	  done; \
	  exit 1; \
	fi; \
	echo "== all fuzzers ran clean"

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
