/*
 * Draws the game's sound effects, voices, ambience and music from code, and lists them as named
 * clips. Small instrument functions add tones, noise and plucks to a Canvas; larger recipes call
 * them with times in seconds, pitches and levels. Build gathers the recipes into ClipSpecs, and
 * Render runs one, sets its level and turns it into 16-bit samples. Effects are drawn only when
 * rendered, but Build already plays each music section once to measure one gain per piece. Clips
 * and scores both read Pieces and name sections through SectionName, so a score's lines match the
 * clip names.
 */
#include "Catalogue.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace sfx {
namespace {

// ---- small instruments --------------------------------------------------------------------

void Blip(Canvas& c, double t, int midi, double dur, float amp, Wave w = Wave::Triangle) {
  // The envelope scales with the note: a 0.08 s blip gets 0.04 and 0.032 for its last two times,
  // so short and long blips keep one shape.
  Tone(c, t, dur, NoteHz(midi), amp, w, Env{0.004, dur * 0.5, dur * 0.4});
}

// Stacks sines at 1, 2 and 4 times the pitch, the upper ones quieter and shorter, so a bright
// strike fades into a plain tone. The top one lasts 0.08 s whatever dur is, so a note fitted to an
// end needs at least that much room.
void Mallet(Canvas& c, double t, int midi, double dur, float amp) {
  double hz = NoteHz(midi);
  Tone(c, t, dur, hz, amp, Wave::Sine, Env{0.004, 0.45, 0.08});
  Tone(c, t, dur * 0.6, hz * 2, amp * 0.25f, Wave::Sine, Env{0.002, 0.12, 0.05});
  Tone(c, t, 0.08, hz * 4, amp * 0.12f, Wave::Sine, Env{0.001, 0.02, 0.02});
}

// The partials at 3 and 5.2 times the pitch give the ring; dur sets the length while the decay
// stays 0.9, so shortening a note cuts it rather than making it die faster.
void MusicBox(Canvas& c, double t, int midi, double dur, float amp) {
  Bell(c, t, NoteHz(midi), dur, amp, {1, 3.0, 5.2}, 0.9);
}

// Draws each note twice, the second copy 0.3 % sharp and at half level. The pair drifts in and out
// of step, about 0.8 times a second for a note at 262 Hz, which keeps a held chord from sounding
// static.
void Pad(Canvas& c, double t, const std::vector<int>& notes, double dur, float amp, double attack = 0.2) {
  for (int n : notes) {
    Tone(c, t, dur, NoteHz(n), amp, Wave::Triangle, Env{attack, 0, 0.35});
    Tone(c, t, dur, NoteHz(n) * 1.003, amp * 0.5f, Wave::Sine, Env{attack, 0, 0.35});
  }
}

// The drop from 110 to 45 Hz within 0.16 s makes this a drum beat rather than a low note.
void Kick(Canvas& c, double t, float amp) { Tone(c, t, 0.16, 110, amp, Wave::Sine, Env{0.002, 0.05, 0.03}, 45); }

void HiHat(Canvas& c, double t, float amp, uint32_t seed) {
  Hiss(c, t, 0.04, amp, 0, 6000, Env{0.001, 0.012, 0.01}, seed);
}

// Noise supplies the rattle and a tone sliding from 200 to 160 Hz the drum's body; the noise
// outlasts the tone by 0.04 s.
void Snare(Canvas& c, double t, float amp, uint32_t seed) {
  Hiss(c, t, 0.12, amp, 5000, 900, Env{0.001, 0.04, 0.03}, seed);
  Tone(c, t, 0.08, 200, amp * 0.5f, Wave::Sine, Env{0.001, 0.03, 0.02}, 160);
}

// The body sinks to 0.6 of its starting pitch, 170 to 102 Hz for instance, under a noise tap of
// fixed length that marks the moment of contact.
void Thud(Canvas& c, double t, double hz, double dur, float amp, uint32_t seed) {
  Tone(c, t, dur, hz, amp, Wave::Sine, Env{0.002, dur * 0.3, 0.03}, hz * 0.6);
  Hiss(c, t, 0.04, amp * 0.5f, 700, 0, Env{0.001, 0.012, 0.01}, seed);
}

// Partials that are not whole multiples of the pitch, with a very short decay, read as something
// hard being knocked and not as a note.
void Clack(Canvas& c, double t, double hz, float amp, uint32_t seed) {
  Bell(c, t, hz, 0.09, amp, {1, 1.52, 2.31}, 0.025);
  Hiss(c, t, 0.015, amp * 0.6f, 0, 2000, Env{0.0005, 0.004, 0.005}, seed);
}

// The length follows from the decay, four decays plus 0.05 s, so a decay of 0.08 rings for 0.37 s.
// Callers choose only how fast it dies away; the partials decide between metal, china and a clear
// chime.
void Ping(Canvas& c, double t, double hz, double decay, float amp, const std::vector<double>& partials) {
  Bell(c, t, hz, decay * 4 + 0.05, amp, partials, decay);
}

// Scatters pings at random pitches and slightly uneven times. The seed fixes the pattern, so a
// clip comes out the same on each run. Each ping takes two draws, pitch first and then time;
// swapping them or adding one changes every jingle.
void Jingle(Canvas& c, double t, int count, double baseHz, float amp, uint32_t seed, double spacing = 0.04) {
  Noise n(seed);
  for (int i = 0; i < count; ++i) {
    // Draws between -1 and 1 put the pitch between baseHz and 1.7 times baseHz.
    double hz = baseHz * (1 + 0.35 * (n.Next() + 1));
    double at = t + i * spacing * (0.8 + 0.4 * (n.Next() + 1) / 2);
    // Each ping loses 6 % of the first one's level, so the sixth plays at 0.7. The factor stays
    // above zero for up to 17 pings.
    Ping(c, at, hz, 0.08, amp * (1 - 0.06f * static_cast<float>(i)), {1, 2.76, 5.4});
  }
}

// Both ramps are shares of dur, 40 % in and 50 % out, so there is no sharp edge to give the sound
// a point of impact.
void Cloth(Canvas& c, double t, double dur, float amp, uint32_t seed) {
  Hiss(c, t, dur, amp, 2500, 250, Env{dur * 0.4, 0, dur * 0.5}, seed);
}

void Paper(Canvas& c, double t, double dur, float amp, uint32_t seed, double flutter = 22) {
  Hiss(c, t, dur, amp, 7000, 1500, Env{0.01, dur * 0.5, dur * 0.3}, seed, flutter);
}

void Squeak(Canvas& c, double t, double hz, double hzEnd, double dur, float amp) {
  Tone(c, t, dur, hz, amp, Wave::Square, Env{0.01, 0, 0.04}, hzEnd, 28, 0.035);
}

void Tweet(Canvas& c, double t, double dur, float amp) {
  Tone(c, t, dur, 2200, amp, Wave::Sine, Env{0.01, 0, 0.05}, 2600, 24, 0.02);
}

// ---- voices -------------------------------------------------------------------------------

constexpr Vowel A{800, 1250}, E{500, 1850}, I{330, 2250}, O{520, 900}, U{360, 780};

// One sung syllable: it begins start seconds into the phrase, glides from hz to hzEnd and moves
// from one vowel to the other over its length.
struct Syl {
  double start, dur, hz, hzEnd;
  Vowel from, to;
};

// Pitch multiplies both ends of each glide, which keeps the melody's intervals: 300 to 330 Hz at
// 1.65 becomes 495 to 544.5 Hz.
void Say(Canvas& c, const std::vector<Syl>& syllables, double pitch, float amp) {
  for (auto& s : syllables) Syllable(c, s.start, s.dur, s.hz * pitch, s.hzEnd * pitch, s.from, s.to, amp);
}

// Four babble phrases; Iris speaks them lower and slower, Grant higher and quicker.
const std::vector<std::vector<Syl>> kPhrases = {
    {{0, 0.11, 300, 330, A, E}, {0.13, 0.15, 320, 280, O, A}},
    {{0, 0.08, 280, 300, E, E}, {0.1, 0.08, 300, 345, I, E}, {0.2, 0.12, 330, 295, A, O}},
    {{0, 0.1, 290, 300, O, A}, {0.12, 0.16, 310, 385, E, I}},
    {{0, 0.09, 345, 340, A, A}, {0.11, 0.08, 325, 315, E, E}, {0.21, 0.14, 300, 255, O, U}},
};

// Works on a copy because kPhrases is shared by both speakers. Pace scales starts and lengths
// alike, so the gaps shrink with the syllables: at 0.8 a syllable at 0.13 s lasting 0.15 s moves
// to 0.104 s and lasts 0.12 s. The index must be below the number of phrases.
void Phrase(Canvas& c, size_t which, double pitch, double pace, float amp) {
  std::vector<Syl> syl = kPhrases[which];
  for (auto& s : syl) {
    s.start *= pace;
    s.dur *= pace;
  }
  Say(c, syl, pitch, amp);
}

// ---- music --------------------------------------------------------------------------------

struct Note {
  // Counted from 0 at the section's start, not the bar's: beat 4 opens the second bar in the
  // four-beat pieces, beat 3 in the waltz.
  double beat;
  int midi;
  // The written length. The players turn it into sounding time in their own way: two add ring
  // after it, the third shortens it.
  double beats;
};

// Each piece is a few two-bar sections and an order that plays them into a minute or more: a
// tune, its answer, a chorus and a lighter break, then round again. A section's notes all end by
// its last sample, so any section may follow any other without a click, and the beat runs on
// across the join because every section is a whole number of bars.

struct Bar {
  // MIDI notes, picked by index without a check. DaySection and GetReadySection need at least
  // three, NightSection four.
  std::vector<int> chord;
  // The bass note. It also feeds the noise and pluck seeds, so changing it alters the texture of
  // the bar as well as its harmony.
  int root;
};

// Two bars of accompaniment with an optional tune on top. The players loop over exactly two bars
// and derive the section's end from that.
struct Section {
  Bar bars[2];
  std::vector<Note> melody;  // beats from the section's start
  // Read differently by each player. DaySection adds the kick from 1 and the snare at 2, with the
  // hi-hat sounding at any value; GetReadySection uses it only for the snare; NightSection ignores
  // it.
  int drums;                 // 0 none, 1 light, 2 full
  // GetReadySection does not read this; there an empty melody alone makes the break.
  bool lead;                 // false: the break, where the accompaniment carries it alone
};

// Clamps a note to the end of the section so nothing rings over the join.
double Fit(double start, double dur, double end) { return std::max(0.0, std::min(dur, end - start)); }

// Plays a section at 120 beats a minute: chord pad, plucked bass and drums for each bar, then the
// tune across both. In a break the pad is louder and a music box takes the tune's place.
void DaySection(Canvas& c, const Section& s) {
  // A bar is 2 s and the section 4 s. The piece's sectionSeconds must say the same, since that
  // sets the canvas length while end sets where notes stop.
  const double beat = 0.5, bar = 4 * beat, end = 2 * bar;
  for (int b = 0; b < 2; ++b) {
    const Bar& br = s.bars[b];
    double t = b * bar;
    // Derived from the bar, so drawing the section again gives the same samples. PieceGain relies
    // on that: the gain it measures must suit the later render. The added offsets keep the bass,
    // snare and hi-hat on different seeds.
    uint32_t seed = static_cast<uint32_t>(br.root * 7 + b);
    Pad(c, t, br.chord, bar, s.lead ? 0.045f : 0.06f);
    Pluck(c, t, NoteHz(br.root), 1.0, 0.35f, 11 + seed);
    Pluck(c, t + 2 * beat, NoteHz(br.root + 7), 0.9, 0.28f, 21 + seed);
    // The one bass pluck that can cross the join. In the second bar it starts at 3.75 s and would
    // last until 4.15 s, so Fit leaves it 0.25 s. The two before it end inside their bar.
    Pluck(c, t + 3.5 * beat, NoteHz(br.root + 12), Fit(t + 3.5 * beat, 0.4, end), 0.18f, 31 + seed);
    for (int k = 0; k < 4; ++k) {
      if (s.drums >= 1 && k % 2 == 0) Kick(c, t + k * beat, s.drums == 2 ? 0.18f : 0.12f);
      if (s.drums >= 2 && k % 2 == 1) Snare(c, t + k * beat, 0.05f, 500 + seed + static_cast<uint32_t>(k));
      HiHat(c, t + (k + 0.5) * beat, s.drums == 2 ? 0.05f : 0.03f, 40 + seed + static_cast<uint32_t>(k));
    }
    if (!s.lead)  // the break: a music box walks up the chord instead of the tune
      for (int k = 0; k < 8; ++k) {
        double at = t + k * beat / 2;
        // Three chord notes an octave up, repeated, with the last two steps another octave higher.
        // For 60, 64, 67 this gives 72, 76, 79, 72, 76, 79, 84, 88.
        int n = br.chord[static_cast<size_t>(k % 3)] + 12 + (k >= 6 ? 12 : 0);
        MusicBox(c, at, n, Fit(at, 0.8, end), 0.12f);
      }
  }
  for (auto& n : s.melody) {
    double at = n.beat * beat;
    // Half a second of ring is added to the written length, then cut at the section's end: a
    // half-beat note on beat 7.5 starts at 3.75 s, asks for 0.75 s and gets 0.25 s.
    Mallet(c, at, n.midi, Fit(at, n.beats * beat + 0.5, end), 0.3f);
  }
}

// The quiet counterpart of DaySection: pad, one long bass tone per bar and a harp, with the tune
// on a music box and no drums.
void NightSection(Canvas& c, const Section& s) {
  // At 84 beats a minute a three-beat bar lasts about 2.14 s and the section about 4.29 s, the 6 *
  // 60.0 / 84 given in Pieces. Change both together.
  const double beat = 60.0 / 84, bar = 3 * beat, end = 2 * bar;  // a slow waltz
  for (int b = 0; b < 2; ++b) {
    const Bar& br = s.bars[b];
    double t = b * bar;
    Pad(c, t, br.chord, bar, 0.035f, 0.5);
    Tone(c, t, bar, NoteHz(br.root), 0.22f, Wave::Sine, Env{0.02, 1.2, 0.3});
    for (int k = 0; k < 6; ++k) {  // a harp up through the chord
      double at = t + k * beat / 2;
      // Six half-beat steps over a four-note chord: all four, then the first two an octave up. 53,
      // 57, 60, 64 continues with 65 and 69.
      int n = br.chord[static_cast<size_t>(k % 4)] + (k >= 4 ? 12 : 0);
      Pluck(c, at, NoteHz(n), Fit(at, 1.2, end), s.lead ? 0.09f : 0.12f, 100 + static_cast<uint32_t>(br.root + k),
            0.997);
    }
  }
  for (auto& n : s.melody) {
    double at = n.beat * beat;
    // A whole second of ring lets the notes overlap, as the music box has no damping; Fit still
    // stops them at the join.
    MusicBox(c, at, n.midi, Fit(at, n.beats * beat + 1.0, end), 0.22f);
  }
}

// Drives the section with broken chords and hi-hat on each half beat and bass on each beat, under
// a square-wave tune.
void GetReadySection(Canvas& c, const Section& s) {
  const double beat = 60.0 / 144, bar = 4 * beat, end = 2 * bar;  // brisk
  // Indexes into the chord: low, high, middle, high, twice a bar. For 62, 65, 69 that plays 62,
  // 69, 65, 69.
  const int pattern[] = {0, 2, 1, 2, 0, 2, 1, 2};
  for (int b = 0; b < 2; ++b) {
    const Bar& br = s.bars[b];
    double t = b * bar;
    uint32_t seed = static_cast<uint32_t>(br.root * 11 + b * 3);
    for (int e = 0; e < 8; ++e) {
      double at = t + e * beat / 2;
      Pluck(c, at, NoteHz(br.chord[static_cast<size_t>(pattern[e])]), Fit(at, 0.3, end), 0.13f,
            200 + seed + static_cast<uint32_t>(e), 0.99);
      HiHat(c, at, e % 2 ? 0.04f : 0.06f, 300 + seed + static_cast<uint32_t>(e));
    }
    for (int k = 0; k < 4; ++k) {
      double at = t + k * beat;
      // The third beat takes the fifth above the root, the others the root. At 0.9 of a beat each
      // note ends before the next one and before the section does, so it needs no Fit.
      Pluck(c, at, NoteHz(br.root + (k == 2 ? 7 : 0)), beat * 0.9, 0.32f, 400 + seed + static_cast<uint32_t>(k));
      // The kick falls on the first and third beats whatever drums says; the snare on the other
      // two needs drums at 2.
      if (k % 2 == 0)
        Kick(c, at, 0.2f);
      else if (s.drums >= 2)
        Snare(c, at, 0.08f, 500 + seed + static_cast<uint32_t>(k));
    }
  }
  for (auto& n : s.melody) {
    double at = n.beat * beat;
    // Sounding for only 0.9 of the written length leaves a small gap, so repeated square-wave
    // notes stay separate.
    Tone(c, at, Fit(at, n.beats * beat * 0.9, end), NoteHz(n.midi), 0.14f, Wave::Square, Env{0.005, 0.15, 0.04});
  }
}

struct Piece {
  std::string name;  // the score's name without ".score"; sections are NAME-1.ogg, NAME-2.ogg, ...
  // The level that the loudest sample of all the sections together is scaled to; quieter sections
  // stay below it.
  float peak;
  // Called twice per section, once to measure and once to render, so it must draw the same samples
  // each time.
  std::function<void(Canvas&, const Section&)> play;
  // Must equal two bars at the tempo inside play. Longer would leave silence at each join, shorter
  // would give the canvas less room than the notes are fitted to.
  double sectionSeconds;
  std::vector<Section> sections;
  // Repeats are free, as they only name a section's file again: 16 entries of 4 s make 64 s from
  // five clips. Each index must be below sections.size().
  std::vector<int> order;  // indexes into sections, played in turn and round again
};

// Built on the first call and kept for the whole run. Build stores pointers to these pieces and
// sections inside its draw functions, so the table must not be copied into a temporary or changed
// afterwards.
const std::vector<Piece>& Pieces() {
  // Chords and bass roots.
  const Bar C{{60, 64, 67}, 48}, Am{{57, 60, 64}, 45}, F{{57, 60, 65}, 41}, G{{55, 59, 62}, 43}, Em{{55, 59, 64}, 40};
  // Four-note chords for NightSection, whose harp reads indexes 0 to 3.
  const Bar Fmaj7{{53, 57, 60, 64}, 41}, Em7{{52, 55, 59, 62}, 40}, Dm7{{50, 53, 57, 60}, 38},
      Cmaj7{{48, 52, 55, 59}, 36}, Bbmaj7{{46, 50, 53, 57}, 34}, Am7{{45, 48, 52, 55}, 45}, Gm7{{43, 46, 50, 53}, 43},
      C7{{48, 52, 55, 58}, 36};
  // Triads for the third piece. Cc is the same chord as C with its bass an octave lower, 36
  // instead of 48; A here hides the vowel of that name.
  const Bar Dm{{62, 65, 69}, 38}, Bb{{58, 62, 65}, 34}, Cc{{60, 64, 67}, 36}, A{{57, 61, 64}, 33}, Gm{{55, 58, 62}, 43};
  static const std::vector<Piece> pieces = {
      {"music-day",
       0.45f,
       DaySection,
       4.0,
       {
           {{C, Am},
            {{0, 76, 1},
             {1, 79, 1},
             {2, 81, 0.5},
             {2.5, 79, 0.5},
             {3, 76, 1},
             {4, 72, 1},
             {5, 76, 1},
             {6, 74, 1.5},
             {7.5, 72, 0.5}},
            2,
            true},
           {{F, G},
            {{0, 69, 1},
             {1, 72, 1},
             {2, 77, 1},
             {3, 76, 0.5},
             {3.5, 74, 0.5},
             {4, 74, 1.5},
             {5.5, 71, 0.5},
             {6, 67, 1},
             {7, 71, 0.5},
             {7.5, 74, 0.5}},
            2,
            true},
           {{Am, Em},
            {{0, 81, 1.5},
             {1.5, 79, 0.5},
             {2, 76, 1},
             {3, 72, 1},
             {4, 79, 1.5},
             {5.5, 76, 0.5},
             {6, 71, 1},
             {7, 74, 1}},
            2,
            true},
           {{F, G},
            {{0, 77, 1},
             {1, 81, 1},
             {2, 84, 1},
             {3, 81, 1},
             {4, 79, 0.5},
             {4.5, 77, 0.5},
             {5, 76, 0.5},
             {5.5, 74, 0.5},
             {6, 79, 2}},
            2,
            true},
           {{C, F}, {}, 1, false},
       },
       {0, 1, 0, 1, 2, 3, 2, 3, 4, 4, 0, 1, 0, 3, 2, 3}},
      {"music-night",
       0.5f,
       NightSection,
       6 * 60.0 / 84,
       {
           {{Fmaj7, Em7}, {{0, 72, 1}, {1, 76, 1}, {2, 77, 1}, {3, 79, 1.5}, {4.5, 76, 0.5}, {5, 74, 1}}, 0, true},
           {{Dm7, Cmaj7}, {{0, 72, 1}, {1, 74, 1}, {2, 77, 1}, {3, 76, 2}, {5, 71, 1}}, 0, true},
           {{Bbmaj7, Am7}, {{0, 74, 1.5}, {1.5, 72, 0.5}, {2, 69, 1}, {3, 72, 1}, {4, 76, 2}}, 0, true},
           {{Gm7, C7}, {{0, 74, 1}, {1, 77, 1}, {2, 82, 1}, {3, 81, 1.5}, {4.5, 79, 0.5}, {5, 76, 1}}, 0, true},
           {{Fmaj7, Fmaj7}, {}, 0, false},
       },
       {0, 1, 0, 3, 2, 3, 2, 1, 4, 4, 0, 1, 2, 3, 4}},
      {"music-get-ready",
       0.5f,
       GetReadySection,
       8 * 60.0 / 144,
       {
           {{Dm, Bb},
            {{0, 74, 0.5},
             {0.5, 77, 0.5},
             {1, 81, 1},
             {2, 79, 0.5},
             {2.5, 77, 0.5},
             {3, 76, 1},
             {4, 74, 0.5},
             {4.5, 77, 0.5},
             {5, 82, 1},
             {6, 81, 0.5},
             {6.5, 79, 0.5},
             {7, 77, 1}},
            2,
            true},
           {{Cc, A},
            {{0, 76, 0.5},
             {0.5, 79, 0.5},
             {1, 84, 1},
             {2, 82, 0.5},
             {2.5, 81, 0.5},
             {3, 79, 1},
             {4, 81, 1},
             {5, 76, 0.5},
             {5.5, 77, 0.5},
             {6, 79, 0.5},
             {6.5, 76, 0.5},
             {7, 73, 1}},
            2,
            true},
           {{Gm, Dm},
            {{0, 79, 1},
             {1, 77, 0.5},
             {1.5, 74, 0.5},
             {2, 70, 1},
             {3, 74, 1},
             {4, 77, 1.5},
             {5.5, 74, 0.5},
             {6, 69, 2}},
            2,
            true},
           {{Bb, A},
            {{0, 74, 0.5},
             {0.5, 77, 0.5},
             {1, 82, 0.5},
             {1.5, 81, 0.5},
             {2, 79, 1},
             {3, 77, 1},
             {4, 76, 1},
             {5, 73, 1},
             {6, 76, 1},
             {7, 69, 1}},
            2,
            true},
           {{Dm, Dm}, {}, 1, false},
       },
       {0, 1, 0, 1, 2, 3, 2, 3, 4, 4, 0, 1, 2, 3, 0, 1, 2, 3}},
  };
  return pieces;
}

// Sections count from 0 in the code and from 1 in file names: index 0 of music-day is
// music-day-1.ogg. Build and Scores both go through here, which keeps them in step.
std::string SectionName(const Piece& p, size_t k) { return p.name + "-" + std::to_string(k + 1) + ".ogg"; }

// One gain for all of a piece's sections, so its loudest moment reaches the piece's peak.
float PieceGain(const Piece& p) {
  // Each section is drawn on a scratch canvas and the highest absolute sample over all of them is
  // kept. If that is 0.9 and the peak 0.45, the gain is 0.5. Scaling each section by itself would
  // lift the light break to the level of the chorus.
  float top = 0;
  for (auto& s : p.sections) {
    Canvas c(p.sectionSeconds, false);
    p.play(c, s);
    for (float v : c.Samples()) top = std::max(top, std::fabs(v));
  }
  // A silent piece would divide by zero; 1 leaves it as it is and still counts as a given gain in
  // Render.
  return top > 0 ? p.peak / top : 1;
}

// ---- ambience -----------------------------------------------------------------------------

// Noise beds are drawn a little longer than the loop with soft ends; the wrap overlaps the tail
// with the head, so the join is a crossfade.
void Bed(Canvas& c, float amp, double lowpass, double highpass, uint32_t seed, double flutterHz = 0) {
  // A 5 s loop gets 5.5 s of noise. Both ramps are as long as the excess, so the fading tail lands
  // exactly on the rising head. This works only on a canvas that wraps.
  double len = static_cast<double>(c.Length()) / kRate, overlap = 0.5;
  Hiss(c, 0, len + overlap, amp, lowpass, highpass, Env{overlap, 0, overlap}, seed, flutterHz, 3);
}

// Slides up by 35 % in 0.07 s, 3000 to 4050 Hz for example.
void Chirp(Canvas& c, double t, double hz, float amp) {
  Tone(c, t, 0.07, hz, amp, Wave::Sine, Env{0.006, 0, 0.03}, hz * 1.35, 45, 0.03);
}

// Four 0.02 s pulses, one every 0.034 s, heard as a single trill of about 0.12 s.
void CricketTrain(Canvas& c, double t, double hz, float amp) {
  for (int p = 0; p < 4; ++p) Tone(c, t + p * 0.034, 0.02, hz, amp, Wave::Sine, Env{0.003, 0, 0.008});
}

void ClockTick(Canvas& c, double t, double hz, float amp, uint32_t seed) {
  Hiss(c, t, 0.012, amp, 0, 3000, Env{0.0005, 0.003, 0.004}, seed);
  Bell(c, t, hz, 0.05, amp * 0.5f, {1, 1.7}, 0.01);
}

void AmbientDay(Canvas& c) {
  Bed(c, 0.5f, 450, 60, 7, 0.2);
  // Pairs of time and pitch, grouped in two, three and two calls with uneven rests, so the loop
  // sounds less mechanical.
  const double chirps[][2] = {{0.7, 3000}, {0.82, 3300}, {2.6, 3600}, {2.7, 3450},
                              {2.8, 3900}, {4.1, 2800},  {4.22, 3100}};
  for (auto& ch : chirps) Chirp(c, ch[0], ch[1], 0.12f);
}

void AmbientNight(Canvas& c) {
  Bed(c, 0.25f, 300, 50, 9, 0.4);
  // Ten trains 0.5 s apart, and below eight trains 0.625 s apart, each fill 5 s exactly, so both
  // rhythms run on across the loop's join. Another clip length needs other counts or spacings.
  for (int k = 0; k < 10; ++k) CricketTrain(c, k * 0.5, 4400, k % 3 == 0 ? 0.06f : 0.08f);
  for (int k = 0; k < 8; ++k) CricketTrain(c, 0.25 + k * 0.625, 3900, 0.05f);
}

void AmbientIndoorDay(Canvas& c) {
  Bed(c, 0.35f, 180, 30, 13);
  double len = static_cast<double>(c.Length()) / kRate;
  // The hum has no ramps, so it must meet itself at the join: 60 Hz makes 300 whole cycles in 5 s
  // and 120 Hz makes 600. A length that cuts a cycle would click.
  Tone(c, 0, len, 60, 0.02f, Wave::Sine, Env{0, 0, 0});
  Tone(c, 0, len, 120, 0.012f, Wave::Sine, Env{0, 0, 0});
  // One tick a second, five in the 5 s loop, so the clock keeps time over the join.
  for (int s = 0; s < 5; ++s) ClockTick(c, s + 0.1, s % 2 ? 2000 : 2500, 0.12f, 60 + static_cast<uint32_t>(s));
}

void AmbientIndoorNight(Canvas& c) {
  Bed(c, 0.22f, 160, 30, 17);
  for (int s = 0; s < 5; ++s) ClockTick(c, s + 0.1, s % 2 ? 2000 : 2500, 0.14f, 70 + static_cast<uint32_t>(s));
  for (int k = 0; k < 4; ++k) CricketTrain(c, 0.6 + k * 1.25, 4300, 0.025f);
}

// ---- items --------------------------------------------------------------------------------

struct ItemSounds {
  // FileWord turns this into the clip names, so changing it renames both the grab and the drop
  // file.
  const char* item;  // ITEM_TYPE value name
  // Build puts each of these on a 0.4 s canvas, so a recipe has to make its point within that
  // time.
  std::function<void(Canvas&)> grab, drop;
};

// Pairs each item with a pick-up and a drop sound. Drops mostly start with an impact at time 0 and
// add the material's own noise. No two noise calls in this table share a seed; a new entry should
// bring its own so that its noise does not repeat another's.
const std::vector<ItemSounds>& Items() {
  static const std::vector<ItemSounds> items = {
      {"DOG_TOY", [](Canvas& c) { Squeak(c, 0, 1400, 1900, 0.18, 0.5f); },
       [](Canvas& c) {
         Thud(c, 0, 170, 0.15, 0.6f, 1);
         // The pitch falls here and rises in the pick-up, which tells the two apart by ear.
         Squeak(c, 0.02, 1700, 1450, 0.12, 0.3f);
       }},
      {"SWEATER", [](Canvas& c) { Cloth(c, 0, 0.25, 0.6f, 2); },
       [](Canvas& c) {
         Thud(c, 0, 120, 0.12, 0.4f, 3);
         Cloth(c, 0, 0.15, 0.4f, 4);
       }},
      {"KEYS", [](Canvas& c) { Jingle(c, 0, 4, 2600, 0.4f, 5); },
       [](Canvas& c) {
         Thud(c, 0, 220, 0.08, 0.4f, 6);
         Jingle(c, 0.005, 6, 2300, 0.4f, 7, 0.03);
       }},
      {"SHOES",
       [](Canvas& c) {
         Hiss(c, 0, 0.1, 0.4f, 1500, 200, Env{0.005, 0.04, 0.03}, 8);
         Tone(c, 0.02, 0.09, 320, 0.15f, Wave::Saw, Env{0.01, 0, 0.03}, 270);
       },
       [](Canvas& c) {
         Thud(c, 0, 110, 0.12, 0.6f, 9);
         // The second shoe: 0.09 s later, a little lower and softer.
         Thud(c, 0.09, 100, 0.1, 0.45f, 10);
       }},
      {"FLOWERS1", [](Canvas& c) { Paper(c, 0, 0.3, 0.45f, 11, 18); },
       [](Canvas& c) {
         Paper(c, 0, 0.2, 0.35f, 12, 24);
         Thud(c, 0, 200, 0.08, 0.25f, 13);
       }},
      {"GRANT_TOY",
       [](Canvas& c) {
         // Four quick clacks climbing from 1800 to 2160 Hz in steps of 120, each with the next
         // seed.
         for (int k = 0; k < 4; ++k) Clack(c, k * 0.05, 1800 + 120 * k, 0.3f, 14 + static_cast<uint32_t>(k));
       },
       [](Canvas& c) {
         // A bounce dying out: the gaps shrink from 0.12 to 0.08 s while the level drops from 0.45
         // to 0.18.
         Clack(c, 0, 1200, 0.45f, 20);
         Clack(c, 0.12, 1250, 0.3f, 21);
         Clack(c, 0.2, 1300, 0.18f, 22);
       }},
      {"CLOTHES", [](Canvas& c) { Cloth(c, 0, 0.3, 0.55f, 23); },
       [](Canvas& c) {
         Thud(c, 0, 130, 0.12, 0.35f, 24);
         Cloth(c, 0, 0.18, 0.35f, 25);
       }},
      {"KNIFE",
       [](Canvas& c) {
         Ping(c, 0, 3200, 0.09, 0.35f, {1, 1.93, 3.1});
         Hiss(c, 0, 0.12, 0.2f, 0, 5000, Env{0.03, 0, 0.05}, 26);
       },
       [](Canvas& c) {
         Ping(c, 0, 2100, 0.1, 0.45f, {1, 2.76, 5.4});
         Ping(c, 0.1, 2300, 0.06, 0.25f, {1, 2.76, 5.4});
       }},
      {"KITCHEN_ITEM",
       [](Canvas& c) {
         Ping(c, 0, 900, 0.08, 0.4f, {1, 2.3, 3.9});
       },
       [](Canvas& c) {
         Ping(c, 0, 600, 0.1, 0.5f, {1, 2.76, 5.4});
         Ping(c, 0.12, 700, 0.06, 0.3f, {1, 2.76, 5.4});
       }},
      {"MAGAZINE", [](Canvas& c) { Paper(c, 0, 0.2, 0.45f, 27, 30); },
       [](Canvas& c) {
         Hiss(c, 0, 0.08, 0.6f, 4000, 500, Env{0.001, 0.04, 0.02}, 28);
         Thud(c, 0, 150, 0.08, 0.3f, 29);
       }},
      {"VASE",
       [](Canvas& c) {
         Ping(c, 0, 1600, 0.06, 0.35f, {1, 2.4, 4.1});
       },
       [](Canvas& c) {
         Ping(c, 0, 700, 0.05, 0.45f, {1, 2.4, 4.1});
         Thud(c, 0, 180, 0.1, 0.4f, 30);
       }},
      {"TOILET_PAPER",
       [](Canvas& c) {
         Hiss(c, 0, 0.15, 0.45f, 3000, 300, Env{0.03, 0, 0.06}, 31);
       },
       [](Canvas& c) {
         Thud(c, 0, 140, 0.12, 0.45f, 32);
         Hiss(c, 0, 0.1, 0.25f, 3000, 300, Env{0.005, 0, 0.05}, 33);
       }},
      {"WHISTLE", [](Canvas& c) { Tweet(c, 0, 0.25, 0.4f); },
       [](Canvas& c) {
         Clack(c, 0, 2400, 0.4f, 34);
         Clack(c, 0.09, 2450, 0.22f, 35);
       }},
      {"FLOWERS2", [](Canvas& c) { Paper(c, 0, 0.28, 0.45f, 36, 16); },
       [](Canvas& c) {
         Paper(c, 0, 0.18, 0.35f, 37, 26);
         Thud(c, 0, 210, 0.08, 0.25f, 38);
       }},
      {"FLOWERS3", [](Canvas& c) { Paper(c, 0, 0.32, 0.45f, 39, 20); },
       [](Canvas& c) {
         Paper(c, 0, 0.2, 0.35f, 40, 28);
         Thud(c, 0, 190, 0.08, 0.25f, 41);
       }},
      {"SWEATER_GRANT", [](Canvas& c) { Cloth(c, 0, 0.22, 0.6f, 42); },
       [](Canvas& c) {
         Thud(c, 0, 125, 0.12, 0.4f, 43);
         Cloth(c, 0, 0.14, 0.4f, 44);
       }},
      {"UMBRELLA",
       [](Canvas& c) {
         Hiss(c, 0, 0.2, 0.35f, 5000, 800, Env{0.05, 0, 0.08}, 45);
         Clack(c, 0.15, 2500, 0.3f, 46);
       },
       [](Canvas& c) {
         Clack(c, 0, 900, 0.45f, 47);
         Clack(c, 0.07, 950, 0.3f, 48);
         Clack(c, 0.16, 1000, 0.2f, 49);
         Thud(c, 0, 160, 0.1, 0.3f, 50);
       }},
      {"MAGAZINE_GRANT", [](Canvas& c) { Paper(c, 0, 0.22, 0.45f, 51, 34); },
       [](Canvas& c) {
         Hiss(c, 0, 0.08, 0.6f, 4500, 500, Env{0.001, 0.04, 0.02}, 52);
         Thud(c, 0, 160, 0.08, 0.3f, 53);
       }},
      {"NECKLACE", [](Canvas& c) { Jingle(c, 0, 6, 3600, 0.3f, 54, 0.025); },
       [](Canvas& c) {
         Jingle(c, 0, 4, 3200, 0.3f, 55, 0.03);
         Thud(c, 0, 240, 0.05, 0.15f, 56);
       }},
  };
  return items;
}

std::string FileWord(const std::string& valueName) {
  std::string s;
  // DOG_TOY becomes dog-toy, and digits pass through, as in flowers1. The cast to unsigned char is
  // needed because tolower is undefined for negative values other than EOF.
  for (char ch : valueName) s += ch == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// Collects the clips in a fixed order: effects, items, talk, commands, barks, cues, music,
// ambience. The two lambdas append to v by reference and are used only inside this function.
std::vector<ClipSpec> Build() {
  std::vector<ClipSpec> v;
  // Gives no gain, so the level is left to Render, which passes the peak to Finish. Music bypasses
  // this helper because it brings a gain of its own.
  auto fx = [&v](const char* name, double seconds, std::function<void(Canvas&)> draw, float peak = 0.7f) {
    v.push_back({name, seconds, false, peak, std::move(draw)});
  };
  // The true marks the canvas as a loop, which Bed depends on for its overlap.
  auto loop = [&v](const char* name, double seconds, float peak, std::function<void(Canvas&)> draw) {
    v.push_back({name, seconds, true, peak, std::move(draw)});
  };

  // Effects, in the order of the controller's effect table.
  fx(
      "menu-uncheck.ogg", 0.16,
      [](Canvas& c) {
        Blip(c, 0, 88, 0.07, 0.5f);
        Blip(c, 0.06, 84, 0.09, 0.5f);
      },
      0.5f);
  fx(
      "menu-check.ogg", 0.16,
      [](Canvas& c) {
        Blip(c, 0, 84, 0.07, 0.5f);
        Blip(c, 0.06, 88, 0.09, 0.5f);
      },
      0.5f);
  fx("menu-reset-ask.ogg", 0.4, [](Canvas& c) {
    Blip(c, 0, 79, 0.16, 0.5f, Wave::Square);
    // The second tone bends up by three semitones, like a question waiting for an answer;
    // menu-reset-done replies with falling notes.
    Tone(c, 0.15, 0.22, NoteHz(79), 0.5f, Wave::Square, Env{0.005, 0.12, 0.06}, NoteHz(82));
  });
  fx("menu-reset-done.ogg", 0.7, [](Canvas& c) {
    Hiss(c, 0, 0.3, 0.25f, 6000, 1500, Env{0.15, 0, 0.15}, 71);
    int notes[] = {84, 79, 76, 72};
    for (int k = 0; k < 4; ++k) Ping(c, 0.08 + k * 0.08, NoteHz(notes[k]), 0.12, 0.35f, {1, 2.0, 3.0});
  });
  fx(
      "menu-select.ogg", 0.09, [](Canvas& c) { Blip(c, 0, 81, 0.08, 0.6f); }, 0.5f);
  fx("wake-up.ogg", 0.8, [](Canvas& c) {
    int notes[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) Mallet(c, k * 0.09, notes[k], 0.45, 0.4f);
  });
  fx("thought-appear.ogg", 0.25, [](Canvas& c) {
    Tone(c, 0, 0.09, 320, 0.6f, Wave::Sine, Env{0.002, 0.04, 0.02}, 950);
    Ping(c, 0.06, 1900, 0.05, 0.2f, {1, 2.0});
  });
  fx("thought-disappear.ogg", 0.45, [](Canvas& c) {
    Tone(c, 0, 0.08, 900, 0.4f, Wave::Sine, Env{0.002, 0.04, 0.02}, 400);
    Ping(c, 0.08, NoteHz(84), 0.12, 0.3f, {1, 2.0, 3.0});
    Ping(c, 0.16, NoteHz(91), 0.12, 0.25f, {1, 2.0, 3.0});
  });
  fx("sleep.ogg", 1.1, [](Canvas& c) {
    int notes[] = {79, 76, 72};
    for (int k = 0; k < 3; ++k) MusicBox(c, k * 0.25, notes[k], 0.8, 0.35f);
  });
  fx("door-open.ogg", 0.65, [](Canvas& c) {
    // The latch comes first; the rising creak and the air follow 0.08 s later.
    Clack(c, 0, 1400, 0.35f, 72);
    Tone(c, 0.08, 0.5, 260, 0.18f, Wave::Saw, Env{0.05, 0, 0.15}, 340, 9, 0.05);
    Hiss(c, 0.08, 0.45, 0.15f, 1200, 200, Env{0.1, 0, 0.2}, 73);
  });
  fx("door-close.ogg", 0.45, [](Canvas& c) {
    Thud(c, 0, 85, 0.3, 0.8f, 74);
    Clack(c, 0.05, 1500, 0.3f, 75);
  });
  fx("dog-bark.ogg", 0.25, [](Canvas& c) { Bark(c, 0, 0.2, 440, 310, 0.8f, 76, 1.0); });
  fx(
      "footsteps-indoors.ogg", 0.45,
      [](Canvas& c) {
        Thud(c, 0, 140, 0.06, 0.4f, 77);
        Thud(c, 0.22, 130, 0.06, 0.35f, 78);
      },
      0.5f);
  fx(
      "footsteps-outdoors.ogg", 0.45,
      [](Canvas& c) {
        Hiss(c, 0, 0.08, 0.5f, 5000, 1200, Env{0.002, 0.03, 0.02}, 79);
        Hiss(c, 0.22, 0.08, 0.45f, 5000, 1200, Env{0.002, 0.03, 0.02}, 80);
      },
      0.5f);

  // Per item: picked up, dropped.
  for (auto& item : Items()) {
    std::string word = FileWord(item.item);
    v.push_back({"grab-" + word + ".ogg", 0.4, false, 0.6f, item.grab});
    v.push_back({"drop-" + word + ".ogg", 0.4, false, 0.6f, item.drop});
  }

  // Talk: Iris mid-pitched and measured, Grant higher and quicker.
  for (size_t k = 0; k < kPhrases.size(); ++k) {
    // The draw function runs after this loop has ended, so k is captured by value; a reference
    // would dangle.
    v.push_back({"talk-iris-" + std::to_string(k + 1) + ".ogg", 0.45, false, 0.6f,
                 [k](Canvas& c) { Phrase(c, k, 1.0, 1.0, 0.5f); }});
  }
  for (size_t k = 0; k < kPhrases.size(); ++k) {
    // Shifted by one phrase: talk-grant-1 uses the second phrase and talk-grant-4 wraps round to
    // the first, so clips of the same number do not babble the same tune for both speakers.
    v.push_back({"talk-grant-" + std::to_string(k + 1) + ".ogg", 0.4, false, 0.6f,
                 [k](Canvas& c) { Phrase(c, (k + 1) % kPhrases.size(), 1.65, 0.8, 0.5f); }});
  }

  // Iris's trick commands: each its own little tune, so the player learns them by ear.
  fx(
      "command-jump.ogg", 0.35,
      [](Canvas& c) {
        // The second syllable starts at 440 Hz, where the first ended, so the call climbs from 330
        // to 560 Hz across a short gap.
        Say(c, {{0, 0.1, 330, 440, U, A}, {0.13, 0.16, 440, 560, A, U}}, 1.0, 0.5f);
      },
      0.65f);
  fx(
      "command-sit.ogg", 0.45,
      [](Canvas& c) {
        // The hiss plays the consonant and overlaps the falling vowel by 0.01 s, so the two are
        // heard as one word.
        Hiss(c, 0, 0.09, 0.25f, 0, 4000, Env{0.02, 0, 0.03}, 81);
        Say(c, {{0.08, 0.32, 392, 294, I, I}}, 1.0, 0.5f);
      },
      0.65f);
  fx(
      "command-crawl.ogg", 0.65,
      [](Canvas& c) {
        Say(c, {{0, 0.2, 262, 262, O, O}, {0.2, 0.2, 294, 294, O, A}, {0.4, 0.22, 262, 233, A, U}}, 1.0, 0.5f);
      },
      0.65f);
  fx(
      "command-roll.ogg", 0.5,
      [](Canvas& c) {
        // Up in three steps and back down in a glide, with the vowels swinging between O and U:
        // the tune turns over as the trick does.
        Say(c,
            {{0, 0.1, 330, 330, O, O},
             {0.1, 0.1, 392, 392, U, O},
             {0.2, 0.1, 494, 494, O, U},
             {0.3, 0.16, 392, 330, U, O}},
            1.0, 0.5f);
      },
      0.65f);
  fx(
      "command-speak.ogg", 0.4,
      [](Canvas& c) {
        Hiss(c, 0, 0.06, 0.25f, 0, 4000, Env{0.01, 0, 0.02}, 82);
        Say(c, {{0.05, 0.14, 440, 523, I, E}, {0.22, 0.12, 587, 587, E, E}}, 1.0, 0.5f);
      },
      0.65f);

  // The player dog, the trick dog, and a whine nobody plays yet.
  fx(
      "bark-1.ogg", 0.25, [](Canvas& c) { Bark(c, 0, 0.2, 420, 300, 0.8f, 83, 1.0); }, 0.75f);
  fx(
      "bark-2.ogg", 0.22, [](Canvas& c) { Bark(c, 0, 0.16, 480, 330, 0.8f, 84, 1.1); }, 0.75f);
  fx(
      "bark-3.ogg", 0.42,
      [](Canvas& c) {
        Bark(c, 0, 0.15, 450, 320, 0.8f, 85, 1.05);
        Bark(c, 0.22, 0.15, 430, 300, 0.7f, 86, 1.0);
      },
      0.75f);
  fx(
      "trick-bark-1.ogg", 0.2, [](Canvas& c) { Bark(c, 0, 0.14, 560, 400, 0.8f, 87, 1.2); }, 0.75f);
  fx(
      "trick-bark-2.ogg", 0.32,
      [](Canvas& c) {
        Bark(c, 0, 0.12, 600, 430, 0.8f, 88, 1.25);
        Bark(c, 0.16, 0.12, 580, 420, 0.7f, 89, 1.2);
      },
      0.75f);
  fx(
      "whine-1.ogg", 0.9,
      [](Canvas& c) {
        Tone(c, 0, 0.45, 700, 0.4f, Wave::Triangle, Env{0.06, 0, 0.05}, 950, 5, 0.03);
        // Starts 0.02 s before the first tone ends and at the 950 Hz it has reached, so rise and
        // fall are heard as one whine.
        Tone(c, 0.43, 0.4, 950, 0.4f, Wave::Triangle, Env{0.02, 0, 0.2}, 640, 5, 0.03);
      },
      0.5f);

  // Small cues: the clock, and the trick game's right and wrong.
  fx(
      "clock-tick.ogg", 0.08, [](Canvas& c) { ClockTick(c, 0, 2500, 0.5f, 90); }, 0.5f);
  fx("trick-good.ogg", 0.6, [](Canvas& c) {
    int notes[] = {84, 88, 91};
    for (int k = 0; k < 3; ++k) Ping(c, k * 0.08, NoteHz(notes[k]), 0.15, 0.35f, {1, 2.0, 3.0});
  });
  fx("trick-bad.ogg", 0.5, [](Canvas& c) {
    Tone(c, 0, 0.18, NoteHz(64), 0.4f, Wave::Square, Env{0.01, 0.2, 0.05});
    // Lower than the first tone and sagging a further semitone, the reverse of the climbing
    // trick-good.
    Tone(c, 0.2, 0.28, NoteHz(60), 0.4f, Wave::Square, Env{0.01, 0.25, 0.1}, NoteHz(59));
  });

  // The mood meter: a bright lift when the household is pleased, a soft sag when not.
  fx(
      "mood-up.ogg", 0.45,
      [](Canvas& c) {
        Mallet(c, 0, 79, 0.25, 0.4f);
        Mallet(c, 0.08, 84, 0.35, 0.45f);
        Ping(c, 0.1, NoteHz(91), 0.08, 0.12f, {1, 2.0});
      },
      0.5f);
  fx(
      "mood-down.ogg", 0.5,
      [](Canvas& c) {
        Tone(c, 0, 0.2, NoteHz(67), 0.4f, Wave::Triangle, Env{0.01, 0.15, 0.05});
        Tone(c, 0.15, 0.32, NoteHz(62), 0.4f, Wave::Triangle, Env{0.01, 0.2, 0.12}, NoteHz(61));
      },
      0.45f);

  // Music by time of day (sections of the pieces above), and ambience by place and time.
  for (auto& piece : Pieces()) {
    // Measured once, before the section loop, and handed to each clip, which keeps the sections'
    // loudness relative to one another.
    float gain = PieceGain(piece);
    for (size_t k = 0; k < piece.sections.size(); ++k) {
      // Plain pointers are enough for the draw function, since Pieces returns a static table that
      // outlives the call.
      const Piece* p = &piece;
      const Section* sec = &piece.sections[k];
      v.push_back({SectionName(piece, k), piece.sectionSeconds, false, piece.peak,
                   [p, sec](Canvas& c) { p->play(c, *sec); }, gain});
    }
  }
  // All four ambiences are 5 s long because the cricket, tick and hum patterns above are laid out
  // to repeat over that length.
  loop("ambient-day.ogg", 5.0, 0.3f, AmbientDay);
  loop("ambient-night.ogg", 5.0, 0.3f, AmbientNight);
  loop("ambient-indoor-day.ogg", 5.0, 0.2f, AmbientIndoorDay);
  loop("ambient-indoor-night.ogg", 5.0, 0.2f, AmbientIndoorNight);
  return v;
}

}  // namespace

// Built on the first call and shared from then on, so that call also bears the cost of drawing the
// music for its gains. References into the list stay valid for the rest of the run.
const std::vector<ClipSpec>& Catalogue() {
  static const std::vector<ClipSpec> all = Build();
  return all;
}

const std::vector<Score>& Scores() {
  static const std::vector<Score> all = [] {
    std::vector<Score> v;
    for (auto& piece : Pieces()) {
      Score s{piece.name + ".score", {}};
      // Follows the playing order, so a section's name appears as often as it is played: music-day
      // lists 16 lines for five files.
      for (int k : piece.order) s.sections.push_back(SectionName(piece, static_cast<size_t>(k)));
      v.push_back(std::move(s));
    }
    return v;
  }();
  return all;
}

std::string ScoreText(const Score& score) {
  // A heading line beginning with # comes before the names; a score without sections yields this
  // line alone.
  std::string text = "# drawn by tools/sfxgen: one section per line, played in order and round again\n";
  for (auto& s : score.sections) text += s + "\n";
  return text;
}

std::vector<int16_t> Render(const ClipSpec& entry) {
  Canvas c(entry.seconds, entry.loop);
  entry.draw(c);
  // A given gain is applied as it stands and the peak goes unused, because setting the level clip
  // by clip would undo the balance between a piece's sections. Either way scaling happens on the
  // float samples, before they are rounded to 16 bits.
  if (entry.gain > 0)
    for (float& v : c.Samples()) v *= entry.gain;
  else
    Finish(c, entry.peak);
  return ToPcm16(c.Samples());
}

}  // namespace sfx
