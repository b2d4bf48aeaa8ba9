// The speaker: square waves through Web Audio, started, re-pitched and stopped at the instants of the
// game's clock, a fixed short time ahead so that the audio clock is never asked for the past. Each start
// and stop is faded over 3 ms, as the terminal's speaker does, so tones do not click. It also keeps the
// log of the tones it was given, as the headless console of the tests does.
"use strict";

const RAMP_S = 0.003;
const LEVEL = 8000 / 32768;  // the terminal's amplitude: a beep, not a blast
const LEAD_S = 0.05;
// A running audio context costs a few per cent of a core even when silent: after this long without a tone
// it is suspended, and woken by the next one.
const QUIET_SUSPEND_MS = 3000;

class Speaker {
  constructor() {
    this.audio = null;
    this.offset_s = null;  // audio clock minus the page's clock, in seconds
    this.oscillator = null;
    this.gain = null;
    this.suspend_timer = 0;
    // { start_ms, hz, length_ms } on the game's clock, length -1 while sounding; and start_s, stop_s, the
    // instants given to the audio clock, ahead_s how far ahead of it the start was given.
    this.log = [];
  }

  // Browsers let a page sound only from a click or a key.
  enable() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || this.audio) return;
    try {
      this.audio = new Context({ latencyHint: "interactive" });
      this.audio.resume();
      this.plan_suspend();
    } catch (e) {
      this.audio = null;
    }
  }

  plan_suspend() {
    clearTimeout(this.suspend_timer);
    this.suspend_timer = setTimeout(() => { if (!this.oscillator) this.audio.suspend(); }, QUIET_SUSPEND_MS);
  }

  // The audio clock stood still while suspended: the next tone measures it against the page's clock
  // afresh, and every tone until the next suspension keeps that measure, so lengths stay exact.
  wake() {
    clearTimeout(this.suspend_timer);
    if (this.audio.state !== "suspended") return;
    this.audio.resume();
    this.offset_s = null;
  }

  audio_time(instant_ms) {
    const audio = this.audio;
    if (this.offset_s === null) {
      // A suspended context's output stamp is as old as the suspension: then the clock as it stands.
      const stamp = audio.state === "running" && audio.getOutputTimestamp ? audio.getOutputTimestamp() : {};
      this.offset_s = stamp.performanceTime
        ? stamp.contextTime - stamp.performanceTime / 1000
        : audio.currentTime - performance.now() / 1000;
    }
    return Math.max(instant_ms / 1000 + this.offset_s + LEAD_S, audio.currentTime);
  }

  tone(instant_ms, hz) {
    const open = this.log[this.log.length - 1];
    if (open && open.length_ms < 0) open.length_ms = Math.round(instant_ms - open.start_ms);
    if (hz > 0) this.log.push({ start_ms: instant_ms, hz: hz, length_ms: -1 });
    if (!this.audio) return;
    if (hz > 0) this.wake();
    const t = this.audio_time(instant_ms);
    if (open && open.stop_s === undefined && open.start_s !== undefined) open.stop_s = t;
    if (hz > 0) Object.assign(this.log[this.log.length - 1], { start_s: t, ahead_s: t - this.audio.currentTime });
    if (hz > 0) {
      if (this.oscillator) {  // a new pitch continues the wave without a gap
        this.oscillator.frequency.setValueAtTime(hz, t);
        return;
      }
      this.oscillator = this.audio.createOscillator();
      this.oscillator.type = "square";
      this.oscillator.frequency.setValueAtTime(hz, t);
      this.gain = this.audio.createGain();
      this.gain.gain.setValueAtTime(0, t);
      this.gain.gain.linearRampToValueAtTime(LEVEL, t + RAMP_S);
      this.oscillator.connect(this.gain).connect(this.audio.destination);
      this.oscillator.start(t);
    } else if (this.oscillator) {
      this.gain.gain.setValueAtTime(LEVEL, Math.max(t, this.audio.currentTime));
      this.gain.gain.linearRampToValueAtTime(0, t + RAMP_S);
      this.oscillator.stop(t + RAMP_S + 0.001);
      this.oscillator = null;
      this.gain = null;
      this.plan_suspend();
    }
  }
}
