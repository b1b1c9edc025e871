#!/usr/bin/env python3
"""Counts, independently of the generator and the checker, what a player would
notice in a level set: board words outside the board tiers, two spellings of one
word on a board, deny-list words in any list, and levels that refuse a common
word the ring spells. Reads the level table, the installed scowl tier lists and
WordNet directly.

usage: level-counts.py [RES_DIR] [--scowl DIR] [--wordnet DIR] [--check]
With --check it exits 1 when a count passes its bound (1 % of board words
outside the board tiers, any deny-list word, 1 level in 20 refusing a common
word); the spelling pairs it lists are candidates to read, not a verdict."""
import argparse
import collections
import os
import re
import sys

ap = argparse.ArgumentParser()
ap.add_argument("res", nargs="?", default="res")
ap.add_argument("--scowl", default="/usr/share/dict/scowl")
ap.add_argument("--wordnet", default="/usr/share/wordnet")
ap.add_argument("--exclude", default=os.path.join(os.path.dirname(__file__), "..", "tools", "levelgen", "excluded_words.txt"))
ap.add_argument("--check", action="store_true")
args = ap.parse_args()

# Tiers of the main lists (english-words.N, american-words.N): smallest N.
tier = {}
for name in os.listdir(args.scowl):
    m = re.fullmatch(r"(english|american)-words\.(\d+)", name)
    if not m:
        continue
    n = int(m.group(2))
    with open(os.path.join(args.scowl, name), encoding="latin-1") as f:
        for w in f.read().split():
            if n < tier.get(w, 1000):
                tier[w] = n

def words_of(path):
    out = set()
    if os.path.exists(path):
        for line in open(path, encoding="utf-8"):
            line = line.strip()
            if line and not line.startswith("#"):
                out.add(line)
    return out

deny = words_of(os.path.join(args.res, "deny_words.txt"))
excluded = words_of(args.exclude)

# WordNet senses of a word: its own as a lemma and, for an inflection, its base's.
# Two spellings of one word are one word: their most frequent sense in a part
# of speech is the same synset.
first_sense = collections.defaultdict(set)
for pos in ("noun", "verb", "adj", "adv"):
    for line in open(os.path.join(args.wordnet, "index." + pos), encoding="latin-1"):
        if line.startswith(" "):
            continue
        f = line.split()
        lemma, count, ptrs = f[0], int(f[2]), int(f[3])
        if count:
            first_sense[lemma].add((pos, f[6 + ptrs]))

exceptions = collections.defaultdict(set)
for pos in ("noun", "verb", "adj", "adv"):
    for line in open(os.path.join(args.wordnet, pos + ".exc"), encoding="latin-1"):
        f = line.split()
        exceptions[f[0]].update(f[1:])

def bases(w):
    out = {w} | exceptions[w]
    for end, rep in (("ies", "y"), ("es", ""), ("es", "e"), ("s", ""), ("ed", ""), ("ed", "e"), ("ing", ""), ("ing", "e")):
        if w.endswith(end) and len(w) > len(end) + 1:
            out.add(w[: -len(end)] + rep)
    return out

def distance(a, b):
    row = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        prev, row[0] = row[0], i
        for j, cb in enumerate(b, 1):
            cur = row[j]
            row[j] = min(row[j] + 1, row[j - 1] + 1, prev + (ca != cb))
            prev = cur
    return row[-1]

def own_senses(w):
    """The word's own first senses as a lemma, else those of the bases it inflects."""
    if w in first_sense:
        return first_sense[w]
    return set().union(*(first_sense[x] for x in bases(w) - {w}))

def ending(w):
    return next((e for e in ("ing", "ed", "es", "s") if w.endswith(e)), "")

def two_spellings(a, b):
    if a == b or abs(len(a) - len(b)) > 1 or distance(a, b) > 2 or a in bases(b) or b in bases(a):
        return False
    if not own_senses(a) & own_senses(b):
        return False
    # Two forms of one base ("dice" and "dies" of "die") are not two spellings,
    # unless they are the same form spelled two ways ("aging" and "ageing").
    if (bases(a) & bases(b)) - {a, b}:
        return ending(a) != "" and ending(a) == ending(b)
    return True

def counts(w):
    return collections.Counter(w)

lines = open(os.path.join(args.res, "LevelConf.csv"), encoding="utf-8", newline="").read().splitlines()[3:]
common = [w for w, t in tier.items() if t <= 20 and re.fullmatch(r"[a-z]{3,7}", w)]
common_by_len = collections.defaultdict(list)
for w in common:
    common_by_len[len(w)].append((w, counts(w)))

board_total = outside = 0
by_tier = collections.Counter()
variant_pairs, deny_hits, refusing, refusing_any = [], [], [], []
levels = 0
for line in lines:
    c = line.split(",")
    if len(c) < 5:
        continue
    levels += 1
    lid, ring = int(c[0]), "".join(c[2].split("+"))
    board = [w for w in c[3].split("+") if w]
    bonus = [w for w in c[4].split("+") if w]
    board_total += len(board)
    outside += sum(1 for w in board if tier.get(w, 1000) > 35)
    by_tier.update(tier.get(w, 0) for w in board)
    for i, a in enumerate(board):
        for b in board[i + 1:]:
            if two_spellings(a, b):
                variant_pairs.append((lid, a, b))
    deny_hits += [(lid, w) for w in board + bonus if w in deny]
    listed = set(board) | set(bonus)
    rc = counts(ring)
    missed = [w for n in range(3, len(ring) + 1) for w, wc in common_by_len[n]
              if w not in listed and w not in deny and all(rc[ch] >= k for ch, k in wc.items())]
    if missed:
        refusing_any.append((lid, missed))
    if [w for w in missed if w not in excluded]:
        refusing.append((lid, [w for w in missed if w not in excluded]))

share = outside / board_total if board_total else 0
print(f"levels: {levels}, board words: {board_total}")
print(f"board words outside tiers 10-35: {outside} ({100 * share:.2f} %); by tier: {dict(sorted(by_tier.items()))}")
# Candidates: words of one meaning a letter or two apart. Two forms of two
# lemmas of one sense ("dice" and "dies") come up too; the list is for reading.
print(f"two spellings of one word on a board (candidates): {len(variant_pairs)} {variant_pairs[:20]}")
print(f"deny-list words in any list: {len(deny_hits)} {deny_hits[:10]}")
print(f"levels refusing a tier 10-20 word the ring spells: {len(refusing)} ({100 * len(refusing) / max(1, levels):.2f} %)"
      f" {refusing[:5]}")
print(f"  counting the excluded abbreviations too: {len(refusing_any)} {refusing_any[:5]}")
# The detector itself, on pairs it must and must not find.
assert all(two_spellings(a, b) for a, b in (("aging", "ageing"), ("hyena", "hyaena"), ("color", "colour")))
assert not any(two_spellings(a, b) for a, b in (("cat", "cats"), ("bit", "bite"), ("run", "ran")))
if args.check:
    bad = share > 0.01 or deny_hits or len(refusing) * 20 >= levels
    sys.exit(1 if bad else 0)
