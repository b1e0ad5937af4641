#!/usr/bin/env bash
# Makes the six sound effects of app/res/ that the main form embeds: the announcer's "Ready",
# "Go" and "Yeah" spoken by espeak-ng, and the crash "Kabe", the engine "Car" and the boost
# whoosh "Uiin" synthesised with sox. Every sound starts at once (no leading silence), is
# normalised to its peak level and is cut to the exact format and data length the form's wave
# list expects. The peaks lie at -4 dBFS (the whoosh at -5), below the knee of the limiter after
# the game's mix (-3 dBFS): a sound alone passes it unchanged, and only the copies the game
# layers frame after frame are brought down. Quantisation is not dithered, so silent tails stay silent rather
# than hissing in every layered copy.
#
#   Kabe   mono   8-bit 22050 Hz  18846 samples   Car    mono  8-bit 22050 Hz  33075 samples
#   Ready  stereo 16-bit 22050 Hz 26460 frames    Go     stereo 16-bit 22050 Hz 35280 frames
#   Uiin   mono   8-bit 11025 Hz    740 samples   Yeah   mono  8-bit 11025 Hz  18246 samples
#
# Usage: tools/make_waves.sh [OUTPUT_DIR]   (default app/res)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/app/res}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Working files are 32-bit float at the final rate and channel count, so the last step only
# normalises, cuts and quantises.
float=(-e floating-point -b 32)

# finish NAME CHANNELS RATE BITS FRAMES PEAK_DB SOURCE
finish() {
  local name=$1 channels=$2 rate=$3 bits=$4 frames=$5 peak=$6 src=$7
  local encoding=signed-integer
  [ "$bits" = 8 ] && encoding=unsigned-integer
  sox -R -D "$src" -c "$channels" -r "$rate" -b "$bits" -e "$encoding" "$out/$name.wav" \
    silence 1 1s 0.5% gain -n "$peak" trim 0 "${frames}s" fade t 0 -0 0.03
  if [ "$(soxi -s "$out/$name.wav")" != "$frames" ]; then
    echo "make_waves: $name came out shorter than $frames frames" >&2
    exit 1
  fi
}

# speak FILE RATE VOICE SSML: the announcer, mono float at the rate, leading silence removed.
speak() {
  espeak-ng -m -v "$3" -a 200 -w "$work/espeak.wav" "$4"
  sox -R "$work/espeak.wav" "${float[@]}" -r "$2" "$1" silence 1 1s 0.5% gain -6
}

voice=en-us+m3

# ---- Ready: a rising call, a touch of arena echo, stereo.
speak "$work/ready_dry.wav" 22050 "$voice" \
  '<speak><prosody rate="80%" pitch="+25%">Ready?</prosody></speak>'
sox -R "$work/ready_dry.wav" "${float[@]}" -c 2 "$work/ready.wav" \
  gain -8 compand 0.005,0.15 -60,-60,-30,-12,0,-6 0 -6 0.01 tempo 0.85 reverb 30 50 60 remix 1 2
finish Ready 2 22050 16 26460 -4 "$work/ready.wav"

# ---- Go: a long, high shout with a longer echo.
speak "$work/go_dry.wav" 22050 "$voice" \
  '<speak><prosody rate="55%" pitch="+45%">Go!</prosody></speak>'
sox -R "$work/go_dry.wav" "${float[@]}" -c 2 "$work/go.wav" \
  gain -8 compand 0.005,0.15 -60,-60,-30,-12,0,-6 0 -6 0.01 overdrive 4 10 gain -6 reverb 50 50 80 remix 1 2
finish Go 2 22050 16 35280 -4 "$work/go.wav"

# ---- Yeah: the cheer for a lap, drawn out.
speak "$work/yeah_dry.wav" 11025 "$voice" \
  '<speak><prosody rate="50%" pitch="+55%">Yeah!</prosody></speak>'
sox -R "$work/yeah_dry.wav" "${float[@]}" "$work/yeah.wav" \
  gain -8 compand 0.005,0.15 -60,-60,-30,-12,0,-6 0 -6 0.01 tempo 0.8 reverb 40 50 60
finish Yeah 1 11025 8 18246 -4 "$work/yeah.wav"

# ---- Kabe: hitting the wall: a deep falling thump, a burst of crushed noise and rattling
# debris, all dying away within the first half second.
sox -R -r 22050 -c 1 -n "${float[@]}" "$work/thump.wav" \
  synth 0.45 sine 120-32 fade t 0.002 -0 0.43 gain -3
sox -R -r 22050 -c 1 -n "${float[@]}" "$work/burst.wav" \
  synth 0.2 brownnoise gain -8 overdrive 18 lowpass 2500 fade t 0.001 -0 0.19
sox -R -r 22050 -c 1 -n "${float[@]}" "$work/debris.wav" \
  synth 0.4 whitenoise gain -10 sinc 900-4500 tremolo 27 95 fade t 0.01 -0 0.38
sox -R -m "$work/thump.wav" "$work/burst.wav" "$work/debris.wav" "${float[@]}" "$work/kabe.wav" \
  gain -6 lowpass 5000 pad 0 0.5 reverb 25 60 40
finish Kabe 1 22050 8 18846 -4 "$work/kabe.wav"

# ---- Car: an engine revving up and easing off: sawtooth and square partials of the firing
# frequency sweeping up and back, over a rumble, driven into a little distortion.
engine() {  # engine FILE SECONDS FROM TO
  sox -R -r 22050 -c 3 -n "${float[@]}" "$1" \
    synth "$2" sawtooth "$3-$4" square "$(($3 * 2))-$(($4 * 2))" brownnoise \
    remix 1v0.6,2v0.25,3v0.3 fade t 0.01 -0 0.01
}
engine "$work/car1.wav" 0.25 45 55
engine "$work/car2.wav" 0.7 55 150
engine "$work/car3.wav" 0.6 150 95
sox -R "$work/car1.wav" "$work/car2.wav" "$work/car3.wav" "${float[@]}" "$work/car.wav" \
  gain -8 overdrive 8 15 lowpass 1400 tremolo 18 20
finish Car 1 22050 8 33075 -4 "$work/car.wav"

# ---- Uiin: the boost: a fast rising whine over a band of rushing noise.
sox -R -r 11025 -c 1 -n "${float[@]}" "$work/whine.wav" synth 0.08 sine 500-2200
sox -R -r 11025 -c 1 -n "${float[@]}" "$work/rush.wav" synth 0.08 pinknoise gain -6 sinc 700-3500
sox -R -m "$work/whine.wav" "$work/rush.wav" "${float[@]}" "$work/uiin.wav" fade t 0.006
finish Uiin 1 11025 8 740 -5 "$work/uiin.wav"

# The made files, with their peak and RMS levels as a check that none is silent or clipped.
for name in Kabe Car Ready Go Uiin Yeah; do
  file=$out/$name.wav
  levels=$(sox "$file" -n stats 2>&1 | awk '/^Pk lev dB/ {pk = $4} /^RMS lev dB/ {rms = $4}
                                           END {print "peak " pk " dB, RMS " rms " dB"}')
  printf '%-6s %d ch, %5d Hz, %2d-bit, %6d frames; %s\n' "$name" "$(soxi -c "$file")" \
    "$(soxi -r "$file")" "$(soxi -b "$file")" "$(soxi -s "$file")" "$levels"
done
