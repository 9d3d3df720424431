# Tovrin: `make run` and `make test` do all the set-up on a fresh Debian machine.
BUILD ?= build
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all deps configure build run test bench clean install deb

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DTOVRIN_WERROR=ON $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD)

# The logger works in the operator's own folder, as from the desktop menu, never in the
# checkout; it names the folder as it starts.
run: build
	./$(BUILD)/tovrin --menu

test: build
	@scripts/run-tests $(BUILD)

clean:
	rm -rf $(BUILD)

# The benchmark times a Release build of its own: every command as whole processes on logs of
# 1,000, 1,000,000 and 10,000,000 records, then the window's start under Xvfb.
BENCH_BUILD ?= build-release
bench: deps
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BENCH_BUILD)
	./$(BENCH_BUILD)/tovrin-bench $(BENCH_ARGS)
	@scripts/with-xvfb bench/startup.py $(BENCH_BUILD)/tovrin $(BENCH_BUILD)/tests/e2e/x_tool

# The programs, manual pages, menu entry, AppStream description and icons under
# $(DESTDIR)$(PREFIX).
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package, built into $(BUILD) after installing what building it needs.
deb:
	@scripts/install-deps deb
	@scripts/build-deb $(BUILD)
