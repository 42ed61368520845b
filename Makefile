# Set-up entry points. Both install what is missing first.
BUILD ?= build

.PHONY: test build deps clean

deps:
	scripts/install-deps

build: deps
	scripts/build $(BUILD)

test: deps
	scripts/run-tests $(BUILD)

clean:
	rm -rf $(BUILD)
