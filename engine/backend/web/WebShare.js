// The browser side of the page's share (an emscripten JavaScript library): the browser's own
// share sheet where it has one (navigator.share), else the asynchronous clipboard, each with its
// real outcome, told to the C++ side (Module._tumblix_share_done) when the browser answers.

mergeInto(LibraryManager.library, {
  // Outcomes in the order of services::share::LocalShareSheet::Delivery.
  $TWShare: {SHARED: 0, COPIED: 1, CANCELLED: 2, FAILED: 3},

  tw_share__deps: ['$TWShare'],
  tw_share: function (id, textPtr, titlePtr) {
    var text = UTF8ToString(textPtr);
    var title = UTF8ToString(titlePtr);
    var done = function (outcome) { Module._tumblix_share_done(id, outcome); };
    var copy = function () {
      var clipboard = navigator.clipboard;
      if (!clipboard || !clipboard.writeText) {
        console.warn('tumblix: this browser has no clipboard to copy the share text to');
        done(TWShare.FAILED);
        return;
      }
      clipboard.writeText(text).then(function () { done(TWShare.COPIED); }, function (err) {
        console.warn('tumblix: the share text could not be copied: ' + (err && err.name ? err.name + ': ' + err.message : err));
        done(TWShare.FAILED);
      });
    };
    var data = {title: title, text: text};
    if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
      navigator.share(data).then(function () { done(TWShare.SHARED); }, function (err) {
        // The player closed the sheet: nothing went anywhere, and nothing is said.
        if (err && err.name === 'AbortError') done(TWShare.CANCELLED);
        else copy();
      });
    } else {
      copy();
    }
  },
});
