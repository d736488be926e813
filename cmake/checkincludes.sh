#!/bin/sh
# sh checkincludes.sh <project folder> <views folder> <compiler command>...
# Runs the compile, then fails it when the compiler opened a file of src/ or tools/ outside
# the folders its include views lead to: the target's own and those of the libraries it
# links. What the compiler opened is read from the dependency file it writes (-MF), so an
# include is caught however it is spelt: through "..", a macro, a spliced line, any file.
top=$1 views=$2
shift 2
"$@" || exit

depfile= object= source= allowed= previous=
for argument in "$@"; do
  case $previous in
    -MF) depfile=$argument ;;
    -o) object=$argument ;;
    -c) source=$argument ;;
    -I) argument=-I$argument ;;
  esac
  case $argument in
    -I"$views"/*) allowed="$allowed$(realpath -- "${argument#-I}"/*)
" ;;
  esac
  previous=$argument
done
[ -n "$depfile" ] && [ -f "$depfile" ] || exit 0

# The dependency file is "object: file file \" over several lines; a space in a name is "\ ".
outside=$(sed -e 's/\\$//' -e '1s/^[^:]*: *//' -e 's/\\ /\x1f/g' "$depfile" | tr ' ' '\n' \
  | tr '\037' ' ' | grep -v '^$' | tr '\n' '\0' | xargs -0 realpath -- \
  | awk -v allowed="$allowed" -v src="$(realpath -- "$top/src")/" -v tools="$(realpath -- "$top/tools")/" '
      BEGIN { count = split(allowed, folders, "\n") }
      index($0, src) != 1 && index($0, tools) != 1 { next }
      {
        for (i = 1; i <= count; ++i)
          if (folders[i] != "" && index($0 "/", folders[i] "/") == 1) next
        print
      }')
[ -z "$outside" ] && exit 0

rm -f -- "$object"
echo "$source opened files of folders its target does not link (it may include its own" \
     "folder and the libraries it links):" >&2
echo "$outside" | sed "s|^$(realpath -- "$top")/|  |" >&2
exit 1
