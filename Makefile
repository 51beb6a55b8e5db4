# Two commands for a new user: `make play` and `make test`.
.PHONY: setup play build test bench dev screens format install clean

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

bench: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target foamlane benchmarks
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
