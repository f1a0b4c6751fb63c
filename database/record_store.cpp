// The record store: see record_store.h.
