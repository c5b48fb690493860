// Empty unit that carries the precompiled headers.
