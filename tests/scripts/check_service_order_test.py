#!/usr/bin/env python3
"""The service-order check over small trees: it passes an order and names every fault."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-service-order.py"


def run_check(files, *options):
    with tempfile.TemporaryDirectory() as root:
        for name, includes in files.items():
            path = pathlib.Path(root, "src", "services", name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text("".join(f'#include "{target}"\n' for target in includes))
        done = subprocess.run([sys.executable, str(SCRIPT), "--root", root, *options],
                              capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines()


class CheckServiceOrderTest(unittest.TestCase):
    def test_an_order_passes_and_is_printed_lowest_first(self):
        code, lines = run_check({
            "base/owner.cpp": ["services/base/owner.h", "cloud/client/query.h"],
            "ledger/account.cpp": ["services/base/owner.h", "account.h"],
            "reports/sheet.cpp": ["services/ledger/account.h", "services/base/owner.h"],
        }, "--order")
        self.assertEqual(code, 0)
        self.assertEqual(lines, ["base: -", "ledger: base", "reports: base ledger",
                                 "pairs of service folders that include each other: 0; faults: 0"])

    def test_a_pair_a_loop_and_base_including_a_folder_each_fail(self):
        code, lines = run_check({
            "base/owner.h": ["services/ledger/account.h"],
            "ledger/account.h": ["services/reports/sheet.h"],
            "reports/sheet.cpp": ["services/ledger/account.h"],
            "gst/tax.h": ["services/stock/item.h"],
            "stock/item.h": ["services/trade/bill.h"],
            "trade/bill.cpp": ["services/gst/tax.h"],
        })
        self.assertEqual(code, 1)
        self.assertEqual(lines, [
            "base/ includes ledger/: services/base/owner.h",
            "ledger <-> reports: services/ledger/account.h includes reports/, "
            "services/reports/sheet.cpp includes ledger/",
            "loop of gst, stock, trade: gst -> stock -> trade -> gst: services/gst/tax.h "
            "includes stock/, services/stock/item.h includes trade/, services/trade/bill.cpp "
            "includes gst/",
            "pairs of service folders that include each other: 1; faults: 3",
        ])


if __name__ == "__main__":
    unittest.main()
