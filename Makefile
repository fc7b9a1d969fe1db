# Tavix: the commands of the README. Everything needed comes from Debian's packages.
BUILD      ?= build
ASAN_BUILD ?= build-asan
GUI_ASAN_BUILD ?= build-gui-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 30
# The editing model's sessions need longer to reach deep states; never shorter than this.
EDIT_MODEL_FUZZ_SECONDS ?= 60
SHELL      := /bin/bash
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

PACKAGES := cmake make g++ clang libclang-rt-14-dev \
            qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-svg-dev libqt6svg6 libqt6test6 libgl1-mesa-dev \
            libgtest-dev libgmock-dev libbenchmark-dev \
            fonts-dejavu-core xvfb xauth openbox xdotool x11-apps x11-utils imagemagick python3 \
            desktop-file-utils xclip lintian libglib2.0-bin shared-mime-info nasm

.PHONY: deps build run test unit-asan gui-asan fuzz-smoke fuzz bench clean
.PHONY: install install-built uninstall package screenshot

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/tavix examples/sample.a37

test: build unit-asan gui-asan fuzz-smoke
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The unit tests once more, under AddressSanitizer and UndefinedBehaviorSanitizer.
unit-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTAVIX_CORE_ONLY=ON -DTAVIX_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target tavix_unit_tests
	$(ASAN_BUILD)/tavix_unit_tests --gtest_brief=1

# The GUI tests once more under the same sanitizers: only the GUI library and the gui_ test
# programs are built. Any finding fails the test it stops; leaks that LeakSanitizer finds in
# Qt's and the system's own libraries are suppressed by tests/lsan.supp, never ours.
GUI_TESTS := $(patsubst tests/gui/%.cpp,gui_%,$(wildcard tests/gui/*_test.cpp))
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=0 \
                 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
                 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

gui-asan: deps
	cmake -S . -B $(GUI_ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTAVIX_SANITIZE=ON
	cmake --build $(GUI_ASAN_BUILD) -j $(JOBS) --target $(GUI_TESTS) tavix
	cd $(GUI_ASAN_BUILD) && $(SANITIZER_ENV) ctest -R '^gui_' --output-on-failure -j $(JOBS)
	$(SANITIZER_ENV) bash tests/e2e/sanitized_exit.sh $(CURDIR)/$(GUI_ASAN_BUILD)/tavix $(CURDIR)/$(GUI_ASAN_BUILD)/e2e

$(FUZZ_BUILD)/.configured: CMakeLists.txt
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIX_CORE_ONLY=ON -DTAVIX_FUZZ=ON
	touch $@

# Each fuzz target for FUZZ_SECONDS seconds under the sanitizers, JOBS of them at a time; any
# finding fails the run and is kept beside the target. Each prints the last line with cov:,
# which shows how much of the core its run reached.
fuzz-smoke: deps $(FUZZ_BUILD)/.configured
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@for f in $(FUZZ_BUILD)/*_fuzzer; do \
	  [ -f "$$f" ] && [ -x "$$f" ] || continue; \
	  seconds=$(FUZZ_SECONDS); \
	  [ "$$(basename $$f)" = edit_model_fuzzer ] && [ $$seconds -lt $(EDIT_MODEL_FUZZ_SECONDS) ] && seconds=$(EDIT_MODEL_FUZZ_SECONDS); \
	  echo "$$f $$seconds"; \
	done | xargs -P $(JOBS) -n 2 bash tests/fuzz/run_fuzzer.sh tests/fuzz/corpus

fuzz:
	$(MAKE) fuzz-smoke FUZZ_SECONDS=600

bench: build
	$(BUILD)/tavix_bench

# Installs the program, its help document, the exit module's header, the desktop entry and the
# icons under PREFIX; DESTDIR (from the environment or the command line) stages them elsewhere.
PREFIX     ?= /usr/local
# cmake writes its install_manifest.txt at every install, cpack's too (for /usr, in its own staging
# folder), so the list of what `make install` wrote is kept under a name of our own.
INSTALLED_LIST = $(BUILD)/tavix_installed_files.txt
install: build
	$(MAKE) --no-print-directory install-built

# The install step alone, on a build that is already made.
install-built:
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)
	cp $(BUILD)/install_manifest.txt $(INSTALLED_LIST)

# Removes what the last install wrote, as its list names it (under the same DESTDIR).
uninstall:
	@[ -f $(INSTALLED_LIST) ] || { echo "no $(INSTALLED_LIST): nothing installed"; exit 1; }
	@while IFS= read -r f || [ -n "$$f" ]; do [ -n "$$f" ] && rm -fv "$(DESTDIR)$$f"; done <$(INSTALLED_LIST)
	@rm -f $(INSTALLED_LIST)
	@rmdir --ignore-fail-on-non-empty "$(DESTDIR)$(PREFIX)/share/tavix" "$(DESTDIR)$(PREFIX)/include/tavix" 2>/dev/null || true

# The Debian package tavix_VERSION_ARCH.deb in the build folder (installs to /usr).
package: build
	cd $(BUILD) && cpack -G DEB

# The README's picture: the user's-day walk run on a real X server; its picture of two tiled
# views and a definition view, as an 8-bit palette PNG.
screenshot: build
	bash tests/e2e/user_day_test.sh $(CURDIR)/$(BUILD)/tavix $(CURDIR)/$(BUILD)/e2e
	mkdir -p resources/readme
	convert $(BUILD)/e2e/user_day/readme.png -strip -colors 256 PNG8:resources/readme/tavix.png

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(GUI_ASAN_BUILD) $(FUZZ_BUILD)
