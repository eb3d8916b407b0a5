# Two commands for a newcomer: `make demo` and `make test`.
BUILD    ?= build
ASAN     ?= build-asan
PREFIX   ?= /usr/local
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)

# Debian packages the tests need; installed when missing and we are root.
TEST_PACKAGES = cmake g++ make libgtest-dev binutils-m68k-linux-gnu qemu-user gcc-m68k-linux-gnu

.PHONY: all build demo test deps install clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@missing=""; for p in $(TEST_PACKAGES); do \
	  dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "missing packages (run as root to install):$$missing"; \
	  fi; \
	fi

test: deps build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

demo: build
	@mkdir -p demo
	@for f in examples/*.c; do \
	  (cd demo && ../$(BUILD)/pass68 ../$$f) || exit 1; \
	done
	@echo; echo "outputs (assembly .s and listing .lis) are in demo/"; ls demo

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(ASAN) demo
