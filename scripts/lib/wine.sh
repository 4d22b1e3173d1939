# Sourced by the scripts: a 32-bit Wine prefix of our own that cannot reach the host's files.

# klarbo_wine_env DIR: point Wine, HOME and the trash at DIR.
klarbo_wine_env() {
    local dir
    dir=$(realpath -m "$1")
    if [ "${KLARBO_ARCH:-i686}" = i686 ]; then
        export WINEARCH=win32 WINELOADER=/usr/lib/wine/wine WINESERVER=/usr/lib/wine/wineserver32
    else
        export WINEARCH=win64 WINELOADER=/usr/lib/wine/wine64 WINESERVER=/usr/lib/wine/wineserver64
    fi
    export WINEPREFIX="$dir/prefix"
    export HOME="$dir/home"
    export XDG_DATA_HOME="$HOME/.local/share"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
}

# Wine's Recycle Bin is the XDG trash; without it Wine's shell deletes a "recycled" file for good
# while it reports success.
klarbo_make_trash() {
    mkdir -p "$XDG_DATA_HOME/Trash/files" "$XDG_DATA_HOME/Trash/info"
}

# klarbo_new_prefix DIR: a fresh prefix under DIR, with no Z: drive and no links into HOME.
klarbo_new_prefix() {
    local dir=$1
    klarbo_wine_env "$dir"
    "$WINESERVER" -k >/dev/null 2>&1 || true
    rm -rf "$dir"
    mkdir -p "$HOME"
    klarbo_make_trash
    "$WINELOADER" wineboot -i >/dev/null 2>&1
    # Without a window manager (Xvfb) Wine waits two seconds each time it hides an active managed window.
    "$WINELOADER" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    "$WINESERVER" -w
    klarbo_seal_prefix
}

# Z: is the host's root, and the user's shell folders are links into HOME: a walk of the drives must
# reach neither.
klarbo_seal_prefix() {
    rm -f "$WINEPREFIX/dosdevices/z:"
    local link
    while IFS= read -r -d '' link; do
        rm -f "$link"
        mkdir -p "$link"
    done < <(find "$WINEPREFIX/drive_c/users" -maxdepth 3 -type l -print0)
}
