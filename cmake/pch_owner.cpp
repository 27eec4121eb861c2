// The shared precompiled headers are built by a target; it has no code of its own.
