// The saved data folder kept in IndexedDB (IDBFS) for WebSaves: read once at the start, written back after
// every save. Writes do not overlap: one asked for while another runs follows it. Module.salonSavesIdle()
// gives a promise that resolves once nothing is waiting to be written (the page's salonDrive answers then).
mergeInto(LibraryManager.library, {
    $salonSaves: {busy: false, again: false, waiters: []},

    salon_saves_mount__deps: ['$salonSaves', '$FS', '$IDBFS'],
    salon_saves_mount: function(folder, done) {
        var path = UTF8ToString(folder);
        var s = salonSaves;
        Module.salonSavesIdle = function() {
            return new Promise(function(resolve) {
                if (!s.busy && !s.again) resolve(); else s.waiters.push(resolve);
            });
        };
        var finish = function(error) {
            if (error) console.warn('salon: the saved data stays in this page only: ' + error);
            {{{ makeDynCall('vi', 'done') }}}(error ? 0 : 1);
        };
        try {
            FS.mkdirTree(path);
            FS.mount(IDBFS, {}, path);
        } catch (e) {
            finish(e);
            return;
        }
        FS.syncfs(true, finish);
    },

    salon_saves_flush__deps: ['$salonSaves', '$FS'],
    salon_saves_flush: function() {
        var s = salonSaves;
        if (s.busy) {
            s.again = true;
            return;
        }
        s.busy = true;
        FS.syncfs(false, function(error) {
            if (error) console.warn('salon: could not keep the saved data: ' + error);
            s.busy = false;
            if (s.again) {
                s.again = false;
                _salon_saves_flush();
            } else {
                var waiters = s.waiters;
                s.waiters = [];
                waiters.forEach(function(resolve) { resolve(); });
            }
        });
    },
});
