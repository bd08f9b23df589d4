# Quorix: the two commands a user needs are `make run` and `make test`.
# Both install missing Debian packages first (scripts/install-deps.sh); DEPS=0 skips that
# step for people who manage their packages themselves (make test DEPS=0).

BUILD ?= build
JOBS ?= 2
BUILD_TYPE ?= RelWithDebInfo
DEPS ?= 1

# $(call install,packages): installs missing Debian packages unless DEPS=0.
install = @[ "$(DEPS)" = 0 ] || ./scripts/install-deps.sh $(1)

# ccache shares objects between checkouts of the same tree.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
# Preprocessor mode: direct mode would hand out objects compiled in a checkout where a
# header tested with __has_include did not exist yet.
export CCACHE_NODIRECT := 1

CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
ifneq ($(shell command -v ccache 2>/dev/null),)
CMAKE_FLAGS += -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
endif

.PHONY: all deps configure build build-program run test asan tsan fuzz bench check-layers \
	check-format format clean install uninstall deb check-deb

all: build

deps:
	$(call install)

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

# Everything: the program, the tests and the benchmarks.
build: configure
	cmake --build $(BUILD) -j$(JOBS)

# Only the program, so that `make run` starts it without building the tests first.
build-program: configure
	cmake --build $(BUILD) -j$(JOBS) --target quorix

run: build-program
	./$(BUILD)/quorix

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j$(JOBS)

# Tests under AddressSanitizer with leak checking (a leak of a library below us, not ours,
# is named in scripts/lsan.supp) and UndefinedBehaviorSanitizer.
asan: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUORIX_SANITIZE=ON \
		$(filter -DCMAKE_CXX_COMPILER_LAUNCHER=%,$(CMAKE_FLAGS)) >/dev/null
	cmake --build build-asan -j$(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure --no-tests=error -j$(JOBS)

# The threaded parts (folder watcher, file-operation engine, the platform layer with the
# workers the window waits for) under ThreadSanitizer: only their test programs are built,
# and their classes are chosen by area label (the other areas show as unbuilt and are left
# out). The tests of the window's wait mount a FUSE helper, whose daemon would start
# threads after a fork, which the sanitizer does not support: they run in make test and
# make asan. --no-tests=error: a selection that matches
# nothing fails instead of passing.
TSAN_TESTS = tst_watcher tst_fileops_engine tst_platform
TSAN_CTEST = -L '^(watcher|fileops_engine|platform)$$'
tsan: deps
	@cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DQUORIX_TSAN=ON \
		$(filter -DCMAKE_CXX_COMPILER_LAUNCHER=%,$(CMAKE_FLAGS)) >/dev/null
	cmake --build build-tsan -j$(JOBS) --target $(TSAN_TESTS)
	cd build-tsan && QT_QPA_PLATFORM=offscreen \
		TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/scripts/tsan.supp" \
		ctest --output-on-failure --no-tests=error -j$(JOBS) $(TSAN_CTEST)

# libFuzzer targets of the parsers that read bytes from disk (clang).
fuzz: deps
	$(call install,clang libclang-rt-14-dev)
	@cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DQUORIX_FUZZ=ON \
		-DCMAKE_CXX_COMPILER=clang++ $(filter -DCMAKE_CXX_COMPILER_LAUNCHER=%,$(CMAKE_FLAGS)) >/dev/null
	cmake --build build-fuzz -j$(JOBS) --target fuzzers
	./scripts/run-fuzzers.sh build-fuzz

bench: build
	./scripts/run-benchmarks.sh $(BUILD)

# Include rules between the source folders (docs/architecture.md), after the check's own
# test (it must catch a wrong include in a generated tree).
check-layers:
	./scripts/check-layers-selftest.sh >/dev/null
	./scripts/check-layers.sh

# The sources as .clang-format has them; `make format` rewrites them so.
FORMAT_FILES = $(shell find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
check-format:
	$(call install,clang-format)
	@echo "clang-format --dry-run -Werror: $(words $(FORMAT_FILES)) files of src tests bench fuzz"
	@clang-format --dry-run -Werror $(FORMAT_FILES)

format:
	$(call install,clang-format)
	@clang-format -i $(FORMAT_FILES)

# For the current user, without root: ~/.local/lib/quorix (program, icon, documentation;
# the settings live beside the program), the quorix command in ~/.local/bin, an
# applications-menu entry and the icon. uninstall leaves the settings.
install: build
	./scripts/install-user.sh install $(BUILD)

uninstall:
	./scripts/install-user.sh uninstall

# A Debian package of the committed tree (HEAD, exported with git archive into build-deb/)
# built with debhelper: quorix_<version>_<arch>.deb in this folder. Install it with
# `apt install ./quorix_*.deb`.
DEB_TOOLS = debhelper dpkg-dev fakeroot lintian appstream desktop-file-utils
deb: deps
	$(call install,$(DEB_TOOLS))
	rm -rf build-deb && mkdir -p build-deb/src && rm -f quorix_*.deb
	git archive HEAD | tar -x -C build-deb/src
	cd build-deb/src && QUORIX_DEB_CMAKE_FLAGS="$(filter -DCMAKE_CXX_COMPILER_LAUNCHER=%,$(CMAKE_FLAGS))" \
		nice dpkg-buildpackage -b -us -uc -j$(JOBS)
	cp build-deb/quorix_*.deb .

# The package as Debian's tools see it: lintian without errors, the desktop entry and the
# AppStream metainfo valid, the expected files and dependencies in place.
check-deb: deb
	./scripts/check-deb.sh build-deb

clean:
	rm -rf build build-asan build-tsan build-fuzz build-deb
