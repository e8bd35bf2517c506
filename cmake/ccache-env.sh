# The compiler cache's folder, shared by every clone and worktree: one per user, outside any
# clone (CCACHE_DIR wins). Sourced by the compiler launcher and by moc's.
: "${CCACHE_DIR:=${XDG_CACHE_HOME:-$HOME/.cache}/tavikora/ccache}"
export CCACHE_DIR
