# Set-up entry points. Both install what is missing first.
BUILD ?= build

.PHONY: test build bench deps clean

deps:
	scripts/install-deps

build: deps
	scripts/build $(BUILD)

test: deps
	scripts/run-tests $(BUILD)

bench: deps
	scripts/run-bench

clean:
	rm -rf $(BUILD)
