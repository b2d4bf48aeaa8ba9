# The two commands of the README, and the set-up they need.
#   make play   build dinopet and start it in its own data directory
#   make test   build everything and run every test (also under the sanitizers), build the web edition and
#               play it in a headless browser, then fuzz the save-file loader for a minute
#   make web    build the web edition into build-web/, a static site; make play-web serves it on localhost

BUILD    ?= build
SANITIZE ?= build-sanitize
FUZZ     ?= build-fuzz
WEB      ?= build-web
WEB_PORT ?= 8613
JOBS     ?= $(shell nproc)
DATA_DIR ?= $(if $(XDG_DATA_HOME),$(XDG_DATA_HOME),$(HOME)/.local/share)/dinopet
PROGRAM  ?= dinopet

.PHONY: play play-slow test deps build clean web play-web

deps:
	@tools/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# A first start needs a Live.dat; one that says "Ded" makes the egg hatch.
play: build
	@mkdir -p "$(DATA_DIR)"
	@[ -e "$(DATA_DIR)/Live.dat" ] || printf 'Ded\r\n' > "$(DATA_DIR)/Live.dat"
	@cd "$(DATA_DIR)" && exec "$(CURDIR)/$(BUILD)/$(PROGRAM)"

play-slow:
	@$(MAKE) --no-print-directory play PROGRAM=dinopet_slow

test: deps
	@tools/install-deps --test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDINOPET_WERROR=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DDINOPET_WERROR=ON -DDINOPET_SANITIZE=ON -DDINOPET_BENCH=OFF >/dev/null
	cmake --build $(SANITIZE) -j $(JOBS)
	ctest --test-dir $(SANITIZE) --output-on-failure --no-tests=error -j $(JOBS)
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
	rm -rf $(BUILD) $(SANITIZE) $(FUZZ) $(WEB)
