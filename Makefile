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
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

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

bench: build
	./$(BUILD)/tovrin-bench

# The programs, manual pages, menu entry, AppStream description and icons under
# $(DESTDIR)$(PREFIX).
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package, built into $(BUILD) after installing what building it needs.
deb:
	@scripts/install-deps deb
	@scripts/build-deb $(BUILD)
