# Two commands for a newcomer: `make demo` and `make test`.
BUILD    ?= build
TRAIN    ?= build-train
DEV      ?= build-dev
ASAN     ?= build-asan
PREFIX   ?= /usr/local
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)

# Debian packages the tests need; installed when missing and we are root.
TEST_PACKAGES = cmake g++ make libgtest-dev binutils-m68k-linux-gnu qemu-user gcc-m68k-linux-gnu libc6-dev-m68k-cross man-db

FUZZ     ?= build-fuzz
FUZZ_SECONDS ?= 600

# Differential test against GCC on random programs: make difftest DIFF_SEED=1 DIFF_COUNT=3000
# (DIFF_CALLS=1: programs of diff_gen --calls; PASS68_FLAGS=-O: the optimizing mode)
DIFF_SEED  ?= 1
DIFF_COUNT ?= 3000
DIFF_JOBS  ?= 4

.PHONY: all build dev asan demo test deps install fuzz bench clean difftest

all: build

# The release build is profile-guided: a counting compiler (in $(TRAIN))
# is run over generated and test sources, and the compiler in $(BUILD) is
# built with those counts. Nothing is done again when nothing changed; the
# counting compiler is retrained only when a source changed.
build:
	@bench/profile_build.sh $(BUILD) $(TRAIN) $(JOBS)

# Day-to-day work: a plain debug build and the whole suite.
dev:
	cmake -S . -B $(DEV) -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(DEV) -j $(JOBS)
	cd $(DEV) && ctest --output-on-failure -j $(JOBS)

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

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DPASS68_SANITIZE=ON
	cmake --build $(ASAN) -j $(JOBS)

test: deps build asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS)

# Coverage-guided fuzzing of the whole compile sequence: make fuzz FUZZ_SECONDS=3600
fuzz:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPASS68_FUZZ=ON
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_compile
	mkdir -p $(FUZZ)/corpus
	cp tests/golden/*.c tests/run/*.c tests/run/*.h examples/*.c $(FUZZ)/corpus/ 2>/dev/null || true
	# Absolute paths: the target works in a scratch directory of its own.
	$(abspath $(FUZZ))/fuzz_compile -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	    -dict=$(abspath tests/fuzz/pass68.dict) -artifact_prefix=$(abspath $(FUZZ))/ $(abspath $(FUZZ))/corpus

demo: build
	@mkdir -p demo
	@for f in examples/*.c; do \
	  (cd demo && ../$(BUILD)/pass68 ../$$f) || exit 1; \
	done
	@if command -v m68k-linux-gnu-as >/dev/null && command -v qemu-m68k >/dev/null; then \
	  for f in examples/*.c; do \
	    echo; echo "== $(BUILD)/pass68-run $$f"; $(BUILD)/pass68-run $$f || exit 1; \
	  done; \
	else \
	  echo; echo "(install binutils-m68k-linux-gnu and qemu-user to run the examples)"; \
	fi
	@echo; echo "outputs (assembly .s and listing .lis) are in demo/:"; ls demo

# Compile time, memory and executed instructions against GCC (needs hyperfine).
bench: deps build
	@command -v hyperfine >/dev/null || { [ "$$(id -u)" = 0 ] && apt-get install -y -qq hyperfine time; }
	bench/run_bench.sh $(BUILD)

# Failing programs are kept in $(BUILD)/diff-fail; tests/diff/README.md tells how to reduce them.
difftest:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(DIFF_JOBS) --target pass68 pass68-gas diff_gen diff_reduce
	tests/diff/run_diff.sh $(BUILD) $(DIFF_SEED) $(DIFF_COUNT) $(DIFF_JOBS)

# What `make build` made, with stripped binaries.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

clean:
	rm -rf $(BUILD) $(TRAIN) $(DEV) $(ASAN) $(FUZZ) demo
