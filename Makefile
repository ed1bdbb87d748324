# Wraps CMake. `make test` installs what it needs (Debian 12, as root), builds, and runs every test,
# once in the normal build and once under AddressSanitizer and UndefinedBehaviorSanitizer, then
# runs every fuzz target for 30 seconds in a clang build of its own.

DEB_PACKAGES := cmake g++ make pkg-config python3 libgtest-dev libgmock-dev \
                libsqlite3-dev mdbtools-dev python3-ezdxf librsvg2-bin \
                qt6-base-dev libqscintilla2-qt6-dev libgl-dev fonts-liberation xvfb xauth \
                clang libclang-rt-14-dev \
                dpkg-dev desktop-file-utils appstream shared-mime-info man-db file libglib2.0-bin
JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan
BENCH_BUILD := build-release
FUZZ_BUILD := build-fuzz
PACKAGE_BUILD := build-package
# What the package is built from: every subsystem but the tests and the benchmarks.
PACKAGE_SUBSYSTEMS := text;interp;fits;kompas;drawing;db;project;tools;ui;app
FUZZ_SECONDS ?= 300
EXAMPLE := examples/shaft/shaft.qmp
# Benchmarks compare with Debian's CPython, not with whatever python3 comes first on the path.
PYTHON := /usr/bin/python3

.PHONY: deps build build-asan build-fuzz test fuzz fuzz-diff run run-headless bench install package clean

deps:
	@missing=""; for p in $(DEB_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -UQM_SUBSYSTEMS
	cmake --build $(BUILD) -j $(JOBS)

build-asan:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -UQM_SUBSYSTEMS
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# The fuzz targets of fuzz/ with Debian's clang and libFuzzer; only the core libraries.
build-fuzz:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQM_FUZZ=ON "-DQM_SUBSYSTEMS=text;interp;fits;kompas;drawing;db;project"
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

test: deps build build-asan build-fuzz
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)
	fuzz/run.sh $(FUZZ_BUILD) 30

# Every fuzz target for FUZZ_SECONDS seconds (default 300); the corpora grow in build-fuzz/.
fuzz: deps build-fuzz
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The differential test of the interpreter for as long as you like: DIFF_PROGRAMS random programs
# from seed DIFF_SEED, each run with every shortcut and with none; progress every 10,000.
DIFF_PROGRAMS ?= 100000
DIFF_SEED ?= 1
fuzz-diff: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -UQM_SUBSYSTEMS
	cmake --build $(BUILD) -j $(JOBS) --target diff_fuzz
	$(BUILD)/tests/diff/diff_fuzz --programs $(DIFF_PROGRAMS) --seed $(DIFF_SEED) --progress 10000

# The desktop on the shaft example. Without a display it stops before building, in one line.
ifneq ($(filter run,$(MAKECMDGOALS)),)
ifeq ($(strip $(DISPLAY)$(WAYLAND_DISPLAY)),)
$(error make run: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); 'make run-headless' runs the example in the terminal)
endif
endif
run: deps build
	$(BUILD)/app/quillmark $(EXAMPLE)

# The headless runner on the same example: the process sheet in the terminal.
run-headless: deps build
	$(BUILD)/app/quillmark-run $(EXAMPLE)

# valgrind counts the instructions per loop iteration and per call (bench/callgrind.py); only the
# benchmarks need it.
bench: deps
	@dpkg-query -W -f='$${Status}' valgrind 2>/dev/null | grep -q 'install ok installed' || \
	  (apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq valgrind) || true
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -UQM_SUBSYSTEMS
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target quillmark-run bench_calc bench_desktop bench_data_form
	$(PYTHON) bench/run.py $(BENCH_BUILD)/app/quillmark-run
	$(PYTHON) bench/callgrind.py $(BENCH_BUILD)/app/quillmark-run
	$(PYTHON) bench/calc.py $(BENCH_BUILD)/bench/bench_calc
	$(PYTHON) bench/desktop.py $(BENCH_BUILD)/bench/bench_desktop $(BENCH_BUILD)/app/quillmark-run
	QT_QPA_PLATFORM=offscreen $(BENCH_BUILD)/bench/bench_data_form

# Installs the normal build; DESTDIR and CMAKE_INSTALL_PREFIX (default /usr/local) are honoured:
#   make install DESTDIR=/tmp/stage CMAKE_INSTALL_PREFIX=/usr
install: deps build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) \
	  $(if $(CMAKE_INSTALL_PREFIX),--prefix "$(CMAKE_INSTALL_PREFIX)")

# The Debian package, built in Release in a folder of its own: $(PACKAGE_BUILD)/quillmark_*.deb.
package: deps
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release "-DQM_SUBSYSTEMS=$(PACKAGE_SUBSYSTEMS)"
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cmake --build $(PACKAGE_BUILD) --target package
	@ls $(PACKAGE_BUILD)/quillmark_*.deb

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD)
