# The commands of the README, and the set-up they need.
#   make play        build dinopet and start it with dinopet-play, in the pet's own folder
#   make play-slow   the same with dinopet_slow
#   make deb         build the Debian package, build-deb/dinopet_<version>_<arch>.deb
#   make web         build the web edition into build-web/, a static site; make play-web serves it on localhost
#   make test        build everything and run every test (also under the sanitizers), build and try the
#                    package, build the web edition and play it in a headless browser, then fuzz the
#                    save-file loader for a minute

BUILD    ?= build
SANITIZE ?= build-sanitize
FUZZ     ?= build-fuzz
DEB      ?= build-deb
WEB      ?= build-web
WEB_PORT ?= 8613
JOBS     ?= $(shell nproc)

.PHONY: play play-slow deb test deps build clean web play-web

deps:
	@tools/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Playing needs only the one program and the play command beside it. A build directory that the tests
# have configured is used as it is; a new one builds no tests and no benchmarks, in the Play build type
# (quick to compile), and what make and the compiler say goes to a log that is shown only when the build
# fails. Ctrl+C is one of the game's own ways out (exit status 255), not a failed command: the shell
# between make and the game stays out of its way, and make says nothing about it.
play: PROGRAM = dinopet
play-slow: PROGRAM = dinopet_slow
play-slow: PLAY_FLAGS = --slow
play play-slow: deps
	@echo "Building $(PROGRAM) in $(BUILD)/ (log: $(BUILD)/play.log)"
	@mkdir -p $(BUILD)
	@{ [ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Play -DDINOPET_TESTS=OFF \
	    -DDINOPET_BENCH=OFF; } >$(BUILD)/play.log 2>&1 && \
	  cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAM) >>$(BUILD)/play.log 2>&1 || { cat $(BUILD)/play.log; exit 1; }
	@trap '' INT; $(BUILD)/dinopet-play $(PLAY_FLAGS) || [ $$? -eq 255 ]

deb:
	@tools/install-deps --deb
	@JOBS=$(JOBS) tools/make-deb $(DEB)

test: deps
	@tools/install-deps --test --deb
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDINOPET_WERROR=ON -DDINOPET_TESTS=ON -DDINOPET_BENCH=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DDINOPET_WERROR=ON -DDINOPET_SANITIZE=ON -DDINOPET_BENCH=OFF >/dev/null
	cmake --build $(SANITIZE) -j $(JOBS)
	ctest --test-dir $(SANITIZE) --output-on-failure --no-tests=error -j $(JOBS)
	JOBS=$(JOBS) tools/make-deb $(DEB)
	tests/package/package_test.py $(DEB)
	$(MAKE) --no-print-directory web
	DINOPET_WEB_REFERENCE=$(BUILD)/tests/web_reference DINOPET_SITE=$(WEB) node --test tests/web/
	cmake -S fuzz -B $(FUZZ) -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	cmake --build $(FUZZ) -j $(JOBS)
	@mkdir -p $(FUZZ)/corpus
	$(FUZZ)/save_file_fuzzer -max_total_time=60 -timeout=10 -max_len=9000 -len_control=0 -artifact_prefix=$(FUZZ)/ -dict=fuzz/save_file.dict $(FUZZ)/corpus fuzz/seeds 2>$(FUZZ)/fuzz.log || (tail -40 $(FUZZ)/fuzz.log; exit 1)
	@tail -1 $(FUZZ)/fuzz.log

# Emscripten's helper scripts look for their Node.js modules where Debian keeps them.
web:
	@tools/install-deps --web
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S web -B $(WEB)/cmake -DSITE_DIR=$(CURDIR)/$(WEB) >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB)/cmake -j $(JOBS)

play-web: web
	@exec python3 tools/serve-web $(WEB) $(WEB_PORT)

clean:
	rm -rf $(BUILD) $(SANITIZE) $(FUZZ) $(DEB) $(WEB)
