#!/bin/sh
# Starts the installed game in the directory that holds its data/, which is where
# the game looks for every file.
here=$(dirname "$(readlink -f "$0")")
cd "$here/../share/yorutemu" || exit 1
exec "$here/../libexec/yorutemu/yorutemu" "$@"
