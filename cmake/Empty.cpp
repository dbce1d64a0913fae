// Keeps a library whose folders hold no source yet a valid target.
