# Two commands for a new user: `make play` and `make test`.
.PHONY: setup play build test soak fuzz bench dev screens format install clean

JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

setup:
	@bash tools/setup.sh

build: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target foamlane

play: build
	./build/release/foamlane

# The binary, its data, the desktop entry and the icons under PREFIX (DESTDIR is honoured for staging).
install: build
	@cmake --build --preset release -j $(JOBS) --target foamlane_icons
	@cmake --install build/release --prefix "$(PREFIX)"

# The ci preset: warnings as errors, address and undefined-behaviour sanitizers.
test: setup
	@cmake --preset ci >/dev/null
	@cmake --build --preset ci -j $(JOBS)
	@ctest --preset ci -j $(JOBS)

# The long proofs: 1,000 random kills, the save path's fault table and 300 levels on the dev build
# with leak checks (SOAK_KILLS, SOAK_LEVELS; tools/soak.sh).
soak: setup
	@JOBS=$(JOBS) bash tools/soak.sh

# Every libFuzzer target for FUZZ_SECONDS each (default 60; before a release FUZZ_SECONDS=600, ten
# minutes each). Installs clang first (tools/setup.sh fuzz).
fuzz:
	@bash tools/setup.sh fuzz
	@JOBS=$(JOBS) bash tools/fuzz/run.sh

# The micro-benchmarks, then the performance table on the release build (bench/run.sh, bench/table.py).
bench: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target foamlane benchmarks bare_first_frame
	@bash bench/run.sh build/release

# A tour of the screens at four window sizes, as PNGs under build/release/screens/.
screens: build
	@bash tools/screens.sh build/release

dev: setup
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
