#!/bin/sh
# Renders the game's sounds into assets/Sound/ (run by hand; the WAVs are committed):
#     tools/make_sounds.sh [assets/Sound]
# Needs espeak-ng (the customer's voice) and sox (the effects and the levelling).
#
# Clips, by the names the audio manager knows them:
#   hello, wow_1, wow_2, oh, yes, no   the customer's voice lines ("Hello!", "Wow!", "Oh!", "Yes!", "No!")
#   tap                                 a soft click for buttons
#   tab                                 a lighter click for tab switches
#   pick                                a two-note coin chime
#   ticking                             a clock ticking for a second
#   polish                              a short pour gurgle
#   polish_1, polish_2                  two brush swishes for painting
#   music                               the background loop: soft chords under a plucked arpeggio, 14.4 s
# Every clip ends up 48 kHz mono 16-bit with the same loudness (RMS near -20 dBFS, peaks under -1 dBFS),
# so no clip is louder than another; the music sits 12 dB under them (RMS near -32 dBFS), behind the game.
set -eu

OUT=${1:-assets/Sound}
mkdir -p "$OUT"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

RATE=48000
FORMAT="-r $RATE -c 1 -b 16"

voice() { # name, text, pitch, speed, variant
    espeak-ng -v "en-us+$5" -p "$3" -s "$4" -a 100 -w "$TMP/$1_raw.wav" "$2"
    # Trim the silence espeak leaves around the words; a touch of room so it is not bone dry.
    sox "$TMP/$1_raw.wav" $FORMAT "$TMP/$1.wav" gain -6 silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse \
        highpass 120 reverb 12 40 60 reverse fade q 0.03 reverse fade q 0.005 pad 0 0.05
}

voice hello "Hello!" 72 150 f3
voice wow_1 "Wow!" 78 140 f3
voice wow_2 "Woww!" 64 120 f4
voice oh "Oh!" 70 140 f3
voice yes "Yes!" 74 150 f3
voice no "No!" 58 130 f3

# A soft click: a short high blip over a low knock, both decaying fast.
sox -n $FORMAT "$TMP/tap_a.wav" synth 0.05 sine 1700 fade q 0.001 0.05 0.045
sox -n $FORMAT "$TMP/tap_b.wav" synth 0.05 sine 220 fade q 0.001 0.05 0.04
sox -m "$TMP/tap_a.wav" "$TMP/tap_b.wav" $FORMAT "$TMP/tap.wav" lowpass 5000

sox -n $FORMAT "$TMP/tab.wav" synth 0.04 sine 2400 fade q 0.001 0.04 0.036 lowpass 6000

# Coin chime: two bell-like notes a fifth apart, the second a beat later, with a short tail.
sox -n $FORMAT "$TMP/pick_1.wav" synth 0.5 sine 1568 sine 3136 remix 1-2 fade q 0.002 0.5 0.46 vol 0.8
sox -n $FORMAT "$TMP/pick_2.wav" synth 0.6 sine 2349 sine 4698 remix 1-2 fade q 0.002 0.6 0.56 vol 0.8 pad 0.09
sox -m "$TMP/pick_1.wav" "$TMP/pick_2.wav" $FORMAT "$TMP/pick.wav" reverb 20 50 40

# Ticking: four ticks in a second, alternating tick and tock.
for i in 1 2; do
    sox -n $FORMAT "$TMP/tick_$i.wav" synth 0.03 sine $((1800 - 500 * (i - 1))) fade q 0.001 0.03 0.028 pad 0 0.22
done
sox "$TMP/tick_1.wav" "$TMP/tick_2.wav" "$TMP/tick_1.wav" "$TMP/tick_2.wav" $FORMAT "$TMP/ticking.wav"

# Pour gurgle: a few bubbles of rising pitch over a soft trickle.
for i in 1 2 3 4 5; do
    f0=$((260 + 45 * i)); f1=$((f0 + 260))
    sox -n $FORMAT "$TMP/bubble_$i.wav" synth 0.07 sine $f0-$f1 fade q 0.005 0.07 0.05 pad $(echo "0.07 * $i" | bc -l | sed 's/^\./0./') 0
done
sox -n $FORMAT "$TMP/trickle.wav" synth 0.5 pinknoise band 900 600 fade q 0.05 0.5 0.2 vol 0.3
sox -m "$TMP"/bubble_*.wav "$TMP/trickle.wav" $FORMAT "$TMP/polish.wav"

# Brush swishes: band-passed noise with a soft swell, one brighter and shorter than the other.
sox -n $FORMAT "$TMP/polish_1.wav" synth 0.32 pinknoise band 2600 1800 fade h 0.12 0.32 0.18 tremolo 14 20
sox -n $FORMAT "$TMP/polish_2.wav" synth 0.4 pinknoise band 1900 1400 fade h 0.16 0.4 0.2 tremolo 10 25

# Music: C, A minor, F and G at 100 beats a minute, six beats each (24 beats, 14.4 s). Each chord is a soft
# pad of three sines that swells in and out; over it a plucked arpeggio plays one chord tone a beat, each
# note dying away within its beat. The room is added to two copies back to back and the second copy kept,
# so the echo of the end carries into the start and the loop has no seam.
BEAT=0.6
CHORD=3.6
chords="C3:E3:G3:C5:E5:G5:E5 A2:C3:E3:A4:C5:E5:C5 F2:A2:C3:F4:A4:C5:A4 G2:B2:D3:G4:B4:D5:B4"
i=0
for chord in $chords; do
    set -- $(echo "$chord" | tr ':' ' ')
    for n in 1 2 3; do
        eval note=\$$n
        sox -n $FORMAT "$TMP/pad_${i}_$n.wav" synth $CHORD sine "$note" fade h 0.9 $CHORD 1.2 vol 0.25
    done
    sox -m "$TMP/pad_${i}_1.wav" "$TMP/pad_${i}_2.wav" "$TMP/pad_${i}_3.wav" $FORMAT "$TMP/pad_$i.wav"
    shift 3
    # Six beats over the four arpeggio tones: up, then back down.
    b=0
    for note in "$1" "$2" "$3" "$4" "$3" "$2"; do
        sox -n $FORMAT "$TMP/arp_${i}_$b.wav" synth $BEAT pluck "$note" fade q 0.004 $BEAT 0.45 vol 0.5
        b=$((b + 1))
    done
    sox "$TMP"/arp_${i}_[0-5].wav $FORMAT "$TMP/arp_$i.wav"
    i=$((i + 1))
done
sox "$TMP"/pad_[0-3].wav $FORMAT "$TMP/pads.wav"
sox "$TMP"/arp_[0-3].wav $FORMAT "$TMP/arps.wav"
sox -m "$TMP/pads.wav" "$TMP/arps.wav" $FORMAT "$TMP/loop.wav" lowpass 3500
sox "$TMP/loop.wav" "$TMP/loop.wav" $FORMAT "$TMP/twice.wav" reverb 40 50 70
LOOP_SECONDS=$(echo "24 * $BEAT" | bc -l | sed 's/^\./0./')
sox "$TMP/twice.wav" $FORMAT "$TMP/music.wav" trim "$LOOP_SECONDS" "$LOOP_SECONDS"

# Level every clip: gain to the target RMS, held back where the peak would pass -1 dBFS.
for name in hello wow_1 wow_2 oh yes no tap tab pick ticking polish polish_1 polish_2 music; do
    TARGET_RMS=-20
    [ "$name" = music ] && TARGET_RMS=-32
    stats=$(sox "$TMP/$name.wav" -n stats 2>&1)
    rms=$(echo "$stats" | awk '/^RMS lev dB/ {print $4}')
    peak=$(echo "$stats" | awk '/^Pk lev dB/ {print $4}')
    gain=$(echo "$TARGET_RMS - ($rms)" | bc -l)
    limit=$(echo "-1 - ($peak)" | bc -l)
    if [ "$(echo "$gain > $limit" | bc -l)" = 1 ]; then gain=$limit; fi
    sox "$TMP/$name.wav" $FORMAT "$OUT/$name.wav" gain "$gain"
    printf '%-9s rms %6s dB  peak %6s dB  gain %6.2f dB\n' "$name" "$rms" "$peak" "$gain"
done
