# Entry points; each installs what is missing first. The same steps run without make:
# "bash scripts/setup test" (see README).
#   make test                    build into build/ and run every test
#   make test SANITIZE=address   the same with AddressSanitizer + UBSan, in build-asan/
#   make test SANITIZE=thread    the same with ThreadSanitizer, in build-tsan/
#   make ci                      all three, as the CI runs them
#   make bench                   Release build of bench/ and every benchmark
#   make run                     build and start the rig-control hub Zelvane on the
#                                demonstration radio (first start), serving TCP 7809;
#                                without a display it says how to run it headless
#   make run-logbook             build and start the logbook on its SQLite logbook in the
#                                user's data folder (created on the first start); without
#                                a display it says how to run it headless
SANITIZE ?=
ifeq ($(SANITIZE),)
BUILD ?= build
else ifeq ($(SANITIZE),address)
BUILD ?= build-asan
else ifeq ($(SANITIZE),thread)
BUILD ?= build-tsan
else
$(error SANITIZE must be address or thread)
endif

.PHONY: test build bench deps ci clean run run-logbook

deps:
	bash scripts/install-deps

build: deps
	bash scripts/build $(BUILD) -DZLV_SANITIZE=$(SANITIZE)

test: deps
	SANITIZE=$(SANITIZE) bash scripts/run-tests $(BUILD)

ci: deps
	bash scripts/setup ci

bench: deps
	bash scripts/run-bench

run: deps
	bash scripts/run-zelvane $(BUILD)

run-logbook: deps
	bash scripts/run-logbook $(BUILD)

clean:
	rm -rf $(BUILD)
