# Tavix: the commands of the README. Everything needed comes from Debian's packages.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 30
# The editing model's sessions need longer to reach deep states; never shorter than this.
EDIT_MODEL_FUZZ_SECONDS ?= 60
SHELL      := /bin/bash
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

PACKAGES := cmake make g++ clang libclang-rt-14-dev \
            qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 libqt6test6 libgl1-mesa-dev \
            libgtest-dev libgmock-dev libbenchmark-dev \
            fonts-dejavu-core xvfb xauth openbox xdotool x11-apps x11-utils imagemagick python3

.PHONY: deps build run test unit-asan fuzz-smoke fuzz bench clean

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

test: build unit-asan fuzz-smoke
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The unit tests once more, under AddressSanitizer and UndefinedBehaviorSanitizer.
unit-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTAVIX_CORE_ONLY=ON -DTAVIX_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target tavix_unit_tests
	$(ASAN_BUILD)/tavix_unit_tests --gtest_brief=1

$(FUZZ_BUILD)/.configured: CMakeLists.txt
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIX_CORE_ONLY=ON -DTAVIX_FUZZ=ON
	touch $@

# Each fuzz target for FUZZ_SECONDS seconds under the sanitizers; any finding fails the run.
# The last line with cov: shows how much of the core a run reached.
fuzz-smoke: deps $(FUZZ_BUILD)/.configured
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@set -e; for f in $(FUZZ_BUILD)/*_fuzzer; do \
	  [ -f "$$f" ] && [ -x "$$f" ] || continue; \
	  name=$$(basename $$f); corpus=tests/fuzz/corpus/$${name%_fuzzer}; mkdir -p $(FUZZ_BUILD)/corpus-$$name; \
	  seconds=$(FUZZ_SECONDS); \
	  [ "$$name" = edit_model_fuzzer ] && [ $$seconds -lt $(EDIT_MODEL_FUZZ_SECONDS) ] && seconds=$(EDIT_MODEL_FUZZ_SECONDS); \
	  echo "fuzzing $$name for $$seconds s"; \
	  log=$(FUZZ_BUILD)/$$name.log; \
	  $$f -max_total_time=$$seconds $(FUZZ_BUILD)/corpus-$$name $$( [ -d $$corpus ] && echo $$corpus ) >$$log 2>&1 \
	    || { tail -n 60 $$log; echo "$$name found a fault"; exit 1; }; \
	  grep 'cov:' $$log | tail -n 1; tail -n 1 $$log; \
	done

fuzz:
	$(MAKE) fuzz-smoke FUZZ_SECONDS=600

bench: build
	$(BUILD)/tavix_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
