# Wraps CMake. `make test` builds and runs the whole suite twice: a normal
# build and an AddressSanitizer + UndefinedBehaviorSanitizer build, both with
# warnings as errors.

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CONFIGURE   = cmake -S . -G Ninja --log-level=WARNING -DVANTIX_WERROR=ON

.PHONY: all deps build build-asan test format-check format demo bench clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@$(CONFIGURE) -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	@cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	@$(CONFIGURE) -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTIX_SANITIZE=ON -DVANTIX_BENCH=OFF
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

test: build build-asan
	@echo "== normal build"
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
	@ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The tracked C++ sources against .clang-format; CI checks before it tests.
format-check:
	@scripts/install-deps.sh clang-format
	@scripts/format.sh --check

format:
	@scripts/install-deps.sh clang-format
	@scripts/format.sh

demo: build
	@scripts/demo.sh $(BUILD)

bench: build
	@$(BUILD)/bench/colors_bench
	@$(BUILD)/bench/platform_bench
	@$(BUILD)/bench/dialog_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
