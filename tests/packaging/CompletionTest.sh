#!/bin/bash
# Completes command lines of kqm2710ctl with the completion script, as bash does on Tab.
#   CompletionTest.sh BASH_COMPLETION_MAIN COMPLETION_SCRIPT TOOL
set -u
source "$1" || exit 1
source "$2" || exit 1
tool=$3
failed=0

# The words offered for the last word of a command line, sorted, on one line.
offered() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _kqm2710ctl
    ((${#COMPREPLY[@]} == 0)) && return
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}

check() {
    local expected=$1
    shift
    local got
    got=$(offered "$@")
    if [ "$got" != "$expected" ]; then
        echo "completing '$*': expected '$expected', got '$got'"
        failed=1
    fi
}

check "set settings " "$tool" se
check "--verbose --version --virtual --virtual-state " "$tool" --v
check "info " "$tool" --virtual in
check "factory1 factory2 factory3 " "$tool" restore fac
check "--json " "$tool" dump --j
check "1 2 3 " "$tool" dump --lang ""
check "cpi.level.1 cpi.level.2 cpi.level.3 cpi.level.4 cpi.level.5 cpi.level.6 cpi.level.7 " "$tool" get cpi.le
check "keymode keymode.rgb.1 keymode.rgb.2 " "$tool" set key
check "" "$tool" set keymode g
check "lighting.led lighting.mode lighting.step " "$tool" set keymode game lighting.
check "export " "$tool" library ex
check "export import list show " "$tool" library ""
# --hidraw offers the nodes there are, and nothing (never the pattern itself) where there are none.
nodes=$(compgen -G '/dev/hidraw*' | sort | tr '\n' ' ')
check "$nodes" "$tool" --hidraw ""
check "$nodes" "$tool" --virtual --hidraw ""
exit $failed
