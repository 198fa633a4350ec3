# The commands of the project; README.md says what each is for.

JOBS ?= $(shell nproc)
PRESET ?= release
MINUTES ?= 30
SECONDS ?= 300
RUNS ?= 0
SOURCES = $(shell find src tools tests bench sample fuzz -name '*.h' -o -name '*.cpp' 2>/dev/null)

build_preset = { test -f build/$(1)/build.ninja || cmake --preset $(1); } && cmake --build build/$(1) -j $(JOBS)
test_preset = ctest --test-dir build/$(1) -j $(JOBS) --output-on-failure --no-tests=error

.PHONY: build run test sanitize threads bench cache-counts soak fuzz format check-format packages

build: packages
	$(call build_preset,release)

run: build
	@sample/run.sh build/release $(ARGS)

test: build
	$(call test_preset,release)

sanitize: packages
	$(call build_preset,sanitize)
	$(call test_preset,sanitize)

# The thread sanitizer runs on the test programs whose code starts threads: downloads, sound, the update and pictures.
THREAD_FOLDERS = assets engine/net engine/audio launcher ui
empty :=
threads: packages
	{ test -f build/threads/build.ninja || cmake --preset threads; } && \
	    cmake --build build/threads -j $(JOBS) --target $(addsuffix _tests,$(subst /,_,$(THREAD_FOLDERS)))
	$(call test_preset,threads) -R '^($(subst $(empty) ,|,$(THREAD_FOLDERS))):'

bench: build
	@printf '| %-72s | %22s | %14s | %16s | %-6s |\n' Benchmark Measured Reference Target ''
	@echo '|---|--:|--:|--:|---|'
	@for program in build/release/bin/*_bench; do $$program || exit 1; done
	@bench/cache-counts.sh build/release/bin/world_bench

cache-counts: packages
	{ test -f build/release/build.ninja || cmake --preset release; } && cmake --build build/release --target world_bench -j $(JOBS)
	@bench/cache-counts.sh build/release/bin/world_bench

soak: packages
	$(call build_preset,$(PRESET))
	@sample/soak.sh build/$(PRESET) $(MINUTES)

fuzz: packages
	{ test -f build/fuzz/build.ninja || cmake --preset fuzz; } && ASAN_OPTIONS=detect_leaks=0 cmake --build build/fuzz --target fuzzers -j $(JOBS)
	@SECONDS_EACH=$(SECONDS) RUNS=$(RUNS) JOBS=$(JOBS) fuzz/run.sh $(TARGETS)

format: packages
	@clang-format -i $(SOURCES)

check-format: packages
	@clang-format --dry-run --Werror $(SOURCES)

packages:
	@tools/checks/packages.sh
