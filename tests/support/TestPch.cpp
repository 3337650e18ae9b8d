// The target that compiles the test programs' precompiled headers once
// (tests/support/TestPch.h); it has no code of its own.
