# Front door of the project. Every target sets up what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
DATA       ?=
JOBS       ?= $(shell nproc)

FUZZ_BUILD ?= build-fuzz

.PHONY: setup build play serve-content serve-backend fuzz-configure fuzz-build fuzz fuzz-smoke test test-fast test-asan tidy tidy-all bench format format-check clean

setup:
	@./tools/setup.sh

build: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@./tools/play.sh $(BUILD)/bin/quenbrook $(if $(DATA),--data $(DATA))

# The game against the backend server, started on a free port for the run: cloud save, remote
# configuration and the social login's link. `make play` stays offline.
.PHONY: play-online
play-online: build
	@./tools/play_online.sh $(BUILD) $(if $(DATA),--data $(DATA))

# The local content server: the site folder built from content/ and served on the loopback address
# the shipped ResBaseUrl names.
serve-content: build
	@$(BUILD)/bin/quenbrook-pack site $(BUILD)/site
	@echo "serving $(BUILD)/site on http://127.0.0.1:8765 (Ctrl-C stops)"
	@cd $(BUILD)/site && python3 -m http.server --bind 127.0.0.1 8765

# The backend on the loopback address with its embedded database, kept in the build folder.
# BACKEND_REMOTE_CONFIG=FILE serves remote configuration from FILE, BACKEND_STORAGE=DIR files.
BACKEND_PORT ?= 8766
BACKEND_REMOTE_CONFIG ?=
BACKEND_STORAGE ?=
serve-backend: build
	@echo "backend on http://127.0.0.1:$(BACKEND_PORT), database $(BUILD)/backend.db (Ctrl-C stops)"
	@$(BUILD)/bin/quenbrook-backend --port $(BACKEND_PORT) --db sqlite:$(BUILD)/backend.db \
		$(if $(BACKEND_REMOTE_CONFIG),--remote-config $(BACKEND_REMOTE_CONFIG)) \
		$(if $(BACKEND_STORAGE),--storage $(BACKEND_STORAGE))

# The libFuzzer targets for the pack reader, the manifest parser and the deep-link reader (clang);
# CI builds them.
fuzz-configure: setup
	@CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUEN_FUZZ=ON \
		-DQUEN_BENCH=OFF > /dev/null

fuzz-build: fuzz-configure
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target PackReaderFuzz ManifestFuzz DeepLinkFuzz

# Each target for FUZZ_SECONDS (default ten minutes).
FUZZ_SECONDS ?= 600
fuzz: fuzz-build
	@mkdir -p $(FUZZ_BUILD)/corpus/pack $(FUZZ_BUILD)/corpus/manifest
	@$(FUZZ_BUILD)/bin/PackReaderFuzz -max_total_time=$(FUZZ_SECONDS) $(FUZZ_BUILD)/corpus/pack
	@$(FUZZ_BUILD)/bin/ManifestFuzz -max_total_time=$(FUZZ_SECONDS) $(FUZZ_BUILD)/corpus/manifest
	@mkdir -p $(FUZZ_BUILD)/corpus/deeplink
	@$(FUZZ_BUILD)/bin/DeepLinkFuzz -max_total_time=$(FUZZ_SECONDS) -dict=fuzz/DeepLinkFuzz.dict \
		$(FUZZ_BUILD)/corpus/deeplink

# A short run of the deep-link reader's fuzzer: links come from outside, so every test run shakes
# it a little. Only its own small target is built.
FUZZ_SMOKE_SECONDS ?= 20
fuzz-smoke: fuzz-configure
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target DeepLinkFuzz
	@mkdir -p $(FUZZ_BUILD)/corpus/deeplink
	@$(FUZZ_BUILD)/bin/DeepLinkFuzz -max_total_time=$(FUZZ_SMOKE_SECONDS) -dict=fuzz/DeepLinkFuzz.dict \
		$(FUZZ_BUILD)/corpus/deeplink > $(FUZZ_BUILD)/deeplink-fuzz.log 2>&1 \
		|| (tail -n 40 $(FUZZ_BUILD)/deeplink-fuzz.log; exit 1)

test: build format-check
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory fuzz-smoke

test-fast: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The sanitizer build is clang's: it compiles it in half the time gcc takes, and the game is then
# built by both compilers, each with its own warnings.
test-asan: setup
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUEN_SANITIZE=ON \
		-DCMAKE_CXX_COMPILER=clang++ > /dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# The static checker on every source (the build folder holds the compile commands).
tidy: build
	@./tools/tidy.sh $(BUILD) $(JOBS)

# The same over the tests as well (slow: run it before a large change lands).
tidy-all: build
	@./tools/tidy.sh $(BUILD) $(JOBS) all

bench: build
	@$(BUILD)/bin/quen_bench

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	@git ls-files '*.cpp' '*.h' | xargs -r clang-format --dry-run --Werror

clean:
	@rm -rf $(BUILD) $(ASAN_BUILD)
