// The windowing part of the platform layer comes here.
