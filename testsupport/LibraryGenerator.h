#pragma once

#include "QuillmarshKit/ledger/Library.h"

#include <cstdint>

// Libraries made from a fixed seed, for tests and benchmarks: realistic
// titles, terms of every kind, payments, and the awkward cases a real book
// collects (duplicated ids, lots whose sale or consignor is gone, payments
// for deleted sales, lots without a consignor).
struct GeneratorScale
{
    int lots = 10'000;
    int consignors = 400;
    int sales = 40;
    int payments = 2'000;

    static GeneratorScale small() { return {10'000, 400, 40, 2'000}; }
    static GeneratorScale large() { return {50'000, 2'000, 200, 10'000}; }
    static GeneratorScale tiny() { return {400, 30, 6, 80}; }
};

Library generateLibrary(const GeneratorScale& scale, std::uint64_t seed = 20261219);

// The library with its first sale made the one the screens are measured on:
// its first `saleLots` lots, numbered 1, 2, 3 … (every 40th with a letter),
// shared in turn by the first `consignors` consignors; that sale's other lots
// go to the second sale. The rest of the library is left as it is.
Library withOneLargeSale(Library library, int saleLots, int consignors);
