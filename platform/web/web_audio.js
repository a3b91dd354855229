// Web Audio for WebAudioDevice: a script processor pulls the mixer's interleaved stereo frames from the
// WebAssembly memory each block. The context starts (or resumes) on the first touch, click or key, as browsers
// require; when it cannot run at the mixer's rate the frames are resampled on the way.
mergeInto(LibraryManager.library, {
    $salonAudio: {context: null, node: null, rate: 48000, buffer: 0, bufferFrames: 0, listening: false,
                  suspended: false},

    salon_audio_open__deps: ['$salonAudio', 'malloc', 'free'],
    salon_audio_open: function(sampleRate) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return 0;
        var a = salonAudio;
        a.rate = sampleRate;
        var start = function() {
            if (a.suspended) return;
            if (a.context) {
                if (a.context.state === 'suspended') a.context.resume();
                return;
            }
            try {
                try { a.context = new Context({sampleRate: a.rate, latencyHint: 'interactive'}); }
                catch (e) { a.context = new Context(); }
                var block = 2048;
                a.node = a.context.createScriptProcessor(block, 0, 2);
                var step = a.rate / a.context.sampleRate; // mixer frames per output frame
                var owed = 0, lastL = 0, lastR = 0;
                a.node.onaudioprocess = function(event) {
                    var left = event.outputBuffer.getChannelData(0), right = event.outputBuffer.getChannelData(1);
                    var n = left.length;
                    // Exactly as many mixer frames as the output lasts, over the blocks.
                    owed += n * step;
                    var m = Math.floor(owed);
                    owed -= m;
                    if (m < 1) m = 1;
                    if (m > a.bufferFrames) {
                        if (a.buffer) _free(a.buffer);
                        a.buffer = _malloc(m * 8);
                        a.bufferFrames = m;
                    }
                    _salon_audio_mix(a.buffer, m);
                    var f = HEAPF32.subarray(a.buffer >> 2, (a.buffer >> 2) + m * 2); // after the mix: memory may grow
                    if (m === n) {
                        for (var i = 0; i < n; i++) { left[i] = f[2 * i]; right[i] = f[2 * i + 1]; }
                        return;
                    }
                    // Linear between frames, starting from the last frame of the block before (one frame late).
                    for (var j = 0; j < n; j++) {
                        var x = j * m / n - 1, k = Math.floor(x), t = x - k;
                        var l0 = k < 0 ? lastL : f[2 * k], r0 = k < 0 ? lastR : f[2 * k + 1];
                        left[j] = l0 * (1 - t) + f[2 * k + 2] * t;
                        right[j] = r0 * (1 - t) + f[2 * k + 3] * t;
                    }
                    lastL = f[2 * m - 2];
                    lastR = f[2 * m - 1];
                };
                a.node.connect(a.context.destination);
                if (a.context.state === 'suspended') a.context.resume();
            } catch (e) {
                console.warn('salon: no sound: ' + e);
                a.context = null;
            }
        };
        if (!a.listening) {
            a.listening = true;
            ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function(type) {
                window.addEventListener(type, start, {capture: true, passive: true});
            });
        }
        a.start = start;
        return 1;
    },

    salon_audio_close__deps: ['$salonAudio'],
    salon_audio_close: function() {
        var a = salonAudio;
        if (a.node) a.node.disconnect();
        if (a.context) a.context.close();
        a.node = null;
        a.context = null;
    },

    salon_audio_suspend__deps: ['$salonAudio'],
    salon_audio_suspend: function(suspended) {
        var a = salonAudio;
        a.suspended = !!suspended;
        if (!a.context) return;
        if (suspended) a.context.suspend(); else a.context.resume();
    },
});
