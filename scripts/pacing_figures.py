"""Figures shared by the measuring scripts (measure-window.sh, measure-web.sh)."""
import os

NS = 1_000_000_000


def worst_window(samples):
    """The largest |real/virtual - 1| between two samples 10 s of game time
    apart; each sample is (real ns, virtual ns, ...)."""
    worst, j = 0.0, 0
    for i in range(len(samples)):
        while j < len(samples) and samples[j][1] - samples[i][1] < 10 * NS:
            j += 1
        if j == len(samples):
            break
        ratio = (samples[j][0] - samples[i][0]) / (samples[j][1] - samples[i][1])
        worst = max(worst, abs(ratio - 1))
    return worst


def cpu_seconds(pids):
    """User and system CPU time of these processes so far, from the kernel's count."""
    total = 0
    for pid in pids:
        try:
            fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except OSError:
            pass  # a process that has ended
    return total / os.sysconf("SC_CLK_TCK")
