// game layer
