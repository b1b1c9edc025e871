# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
# Extra cmake settings, e.g. CMAKE_ARGS=-DWORDLINK_WERROR=ON (as CI builds).
CMAKE_ARGS ?=

.PHONY: all deps configure build run test clean levels golden

all: build

deps:
	@scripts/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/wordlink run scripts/first-session.script

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) build-asan build-fuzz

# Regenerates the level set in res/ (table, board layouts, ring layouts) from the
# scowl word tiers and WordNet; the same lists and seed give the same files. The
# set is committed: saves name its words by index.
levels: configure
	@cmake --build $(BUILD) --target levelgen
	$(BUILD)/bin/levelgen --out res --scowl /usr/share/dict/scowl \
	  --wordnet /usr/share/wordnet --deny res/deny_words.txt \
	  --exclude tools/levelgen/excluded_words.txt --uncommon tools/levelgen/uncommon_words.txt --seed 20261231

# Redraws the golden images the pixel backend's tests and the login screen's
# shot compare with (tests/data/engine/sdl/*.png, tests/data/cli/login.png);
# look at them before committing.
golden: build
	WORDLINK_UPDATE_GOLDEN=1 $(BUILD)/bin/test_engine_sdl --gtest_filter='*Golden*'
	WORDLINK_UPDATE_GOLDEN=1 $(BUILD)/bin/test_cli --gtest_filter='ShotTest.TheLoginScreen*'
